#pragma once

#include "tools/legibility/platefolder.h"
#include "vision/legibility.h"
#include "vision/simulate.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace vantrel::legibility {

/// The scores of one output, for the reader type it was made for.
struct Row {
    const Plate* plate = nullptr;
    std::string method;
    int level = 0;
    vision::Deficiency reader = vision::Deficiency::Protan;
    vision::Separation vienot;  // that reader type, Viénot 1999
    vision::Separation machado; // that reader type, Machado 2009 at severity 1
    double normal = 0;          // a colour-normal viewer's d′ of the output
    double normalBefore = 0;    // ... and of the unprocessed plate
    vision::PaperGuard paper;
    double vienotBefore = 0; // the reader's d′ of the unprocessed plate
    double machadoBefore = 0;

    [[nodiscard]] bool NormalGuard() const
    {
        return vision::NormalGuardHolds(normalBefore, normal);
    }
};

/// Column names and one line per row.
void PrintRowHeader(std::ostream& out);
void PrintRow(std::ostream& out, const Row& row);

/// Per plate kind (and all plates), method, level and reader: the median d′
/// and ΔE00 under both simulations, the share with d′ ≥ 3, how many plates
/// fell more than 5 % below their unprocessed d′, and guard failures.
void PrintSummary(std::ostream& out, const std::string& set, const std::vector<Row>& rows);

/// The targets of assist reading at level 2, each with its measured value and
/// PASS or MISS. Returns the number of misses.
int PrintTargets(std::ostream& out, const std::string& set, const std::vector<Row>& rows,
                 const std::string& method = "assist");

} // namespace vantrel::legibility
