#include "tools/legibility/report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <ostream>
#include <set>

namespace vantrel::legibility {
namespace {

double Median(std::vector<double> v)
{
    std::erase_if(v, [](double x) { return std::isnan(x); });
    if (v.empty())
        return std::nan("");
    std::sort(v.begin(), v.end());
    const std::size_t h = v.size() / 2;
    return v.size() % 2 ? v[h] : (v[h - 1] + v[h]) / 2;
}

std::string Format(const char* fmt, double a)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, a);
    return buf;
}

const char* Reader(vision::Deficiency d)
{
    return vision::DeficiencyName(d);
}

// More than 5 % below the unprocessed plate's d′ for that reader and model.
bool Worse(double after, double before)
{
    return after < 0.95 * before;
}

struct Group {
    std::vector<const Row*> rows;
};

} // namespace

void PrintRowHeader(std::ostream& out)
{
    out << "plate\tmethod\tlevel\treader\tV_d'\tV_dE00\tM_d'\tM_dE00\tnormal_d'\tnormal_ratio"
           "\tpaper_median\tpaper_over10\tguards\n";
}

void PrintRow(std::ostream& out, const Row& r)
{
    const double ratio = r.normalBefore > 0 ? r.normal / r.normalBefore : std::nan("");
    out << r.plate->name << '\t' << r.method << '\t' << r.level << '\t' << Reader(r.reader) << '\t'
        << Format("%.2f", r.vienot.dprime) << '\t' << Format("%.1f", r.vienot.deltaE) << '\t'
        << Format("%.2f", r.machado.dprime) << '\t' << Format("%.1f", r.machado.deltaE) << '\t'
        << Format("%.2f", r.normal) << '\t' << Format("%.2f", ratio) << '\t'
        << Format("%.2f", r.paper.medianDeltaE) << '\t' << Format("%.3f", r.paper.fractionOver10)
        << '\t' << (r.NormalGuard() ? "" : "NORMAL-FAIL ") << (r.paper.Holds() ? "" : "PAPER-FAIL")
        << (r.NormalGuard() && r.paper.Holds() ? "ok" : "") << '\n';
}

void PrintSummary(std::ostream& out, const std::string& set, const std::vector<Row>& rows)
{
    // kind -> (method, level, reader) -> rows, in first-seen order of methods.
    std::map<std::string, std::map<std::tuple<std::string, int, int>, Group>> groups;
    std::vector<std::tuple<std::string, int, int>> order;
    std::set<std::tuple<std::string, int, int>> seen;
    for (const Row& r : rows) {
        const auto key = std::make_tuple(r.method, r.level, int(r.reader));
        if (seen.insert(key).second)
            order.push_back(key);
        groups[r.plate->kind][key].rows.push_back(&r);
        groups["all"][key].rows.push_back(&r);
    }
    out << "\n== " << set << ": summary per kind (V = Viénot 1999, M = Machado 2009 severity 1)\n";
    out << "kind\tmethod\tlevel\treader\tplates\tV_med_d'\tV_d'>=3\tV_med_dE00\tV_worse"
           "\tM_med_d'\tM_d'>=3\tM_med_dE00\tM_worse\tnormal_med_d'\tnormal_fail\tpaper_fail\n";
    for (const auto& [kind, byKey] : groups)
        for (const auto& key : order) {
            const auto it = byKey.find(key);
            if (it == byKey.end())
                continue;
            const auto& g = it->second.rows;
            std::vector<double> dv, dev, dm, dem, dn;
            int v3 = 0, m3 = 0, vw = 0, mw = 0, nf = 0, pf = 0;
            for (const Row* r : g) {
                dv.push_back(r->vienot.dprime);
                dev.push_back(r->vienot.deltaE);
                dm.push_back(r->machado.dprime);
                dem.push_back(r->machado.deltaE);
                dn.push_back(r->normal);
                v3 += r->vienot.dprime >= 3;
                m3 += r->machado.dprime >= 3;
                vw += Worse(r->vienot.dprime, r->vienotBefore);
                mw += Worse(r->machado.dprime, r->machadoBefore);
                nf += !r->NormalGuard();
                pf += !r->paper.Holds();
            }
            const double n = double(g.size());
            out << kind << '\t' << std::get<0>(key) << '\t' << std::get<1>(key) << '\t'
                << Reader(vision::Deficiency(std::get<2>(key))) << '\t' << g.size() << '\t'
                << Format("%.2f", Median(dv)) << '\t' << Format("%.0f%%", 100 * v3 / n) << '\t'
                << Format("%.1f", Median(dev)) << '\t' << vw << '\t' << Format("%.2f", Median(dm))
                << '\t' << Format("%.0f%%", 100 * m3 / n) << '\t' << Format("%.1f", Median(dem))
                << '\t' << mw << '\t' << Format("%.2f", Median(dn)) << '\t' << nf << '\t' << pf
                << '\n';
        }
}

int PrintTargets(std::ostream& out, const std::string& set, const std::vector<Row>& rows,
                 const std::string& method)
{
    int misses = 0;
    auto report = [&](const std::string& what, bool pass, const std::string& value) {
        out << (pass ? "PASS  " : "MISS  ") << what << ": " << value << '\n';
        misses += !pass;
    };
    out << "\n== " << set << ": targets of " << method << " reading at level 2\n";
    for (vision::Deficiency reader : {vision::Deficiency::Protan, vision::Deficiency::Deutan}) {
        std::map<int, std::vector<const Row*>> byLevel;
        for (const Row& r : rows)
            if (r.method == method && r.reader == reader)
                byLevel[r.level].push_back(&r);
        const auto& l2 = byLevel[2];
        if (l2.empty())
            continue;
        for (int model = 0; model < 2; ++model) {
            const std::string tag = std::string(Reader(reader)) + (model ? " Machado" : " Viénot");
            auto sep = [model](const Row* r) -> const vision::Separation& {
                return model ? r->machado : r->vienot;
            };
            auto before = [model](const Row* r) {
                return model ? r->machadoBefore : r->vienotBefore;
            };
            std::vector<double> d, de, olive;
            int ok3 = 0, worse = 0;
            std::string worst;
            for (const Row* r : l2) {
                d.push_back(sep(r).dprime);
                de.push_back(sep(r).deltaE);
                ok3 += sep(r).dprime >= 3;
                if (Worse(sep(r).dprime, before(r))) {
                    ++worse;
                    worst += " " + r->plate->name;
                }
                if (r->plate->kind == "red_on_olive")
                    olive.push_back(sep(r).dprime);
            }
            const double share = double(ok3) / double(l2.size());
            report(tag + ", d' >= 3 on >= 90 % of plates", share >= 0.9,
                   Format("%.0f %%", 100 * share));
            report(tag + ", median d' >= 5", Median(d) >= 5, Format("%.2f", Median(d)));
            report(tag + ", median dE00 >= 10", Median(de) >= 10, Format("%.1f", Median(de)));
            if (!olive.empty())
                report(tag + ", red-on-olive median d' >= 3", Median(olive) >= 3,
                       Format("%.2f", Median(olive)));
            report(tag + ", no plate more than 5 % below its unprocessed d'", worse == 0,
                   std::to_string(worse) + " plate(s)" + worst);
            // A higher level never lowers the median.
            double previous = -1;
            bool rising = true;
            std::string medians;
            for (const auto& [level, rs] : byLevel) {
                std::vector<double> m;
                for (const Row* r : rs)
                    m.push_back(sep(r).dprime);
                const double med = Median(m);
                medians += Format(" %.2f", med);
                rising = rising && med >= previous;
                previous = med;
            }
            report(tag + ", median d' never falls with the level", rising, "levels" + medians);
        }
        int normalFail = 0, paperFail = 0;
        std::string which;
        for (const auto& [level, rs] : byLevel)
            for (const Row* r : rs) {
                normalFail += !r->NormalGuard();
                paperFail += !r->paper.Holds();
                if (level == 2 && (!r->NormalGuard() || !r->paper.Holds()))
                    which += " " + r->plate->name;
            }
        report(std::string(Reader(reader)) + ", both guards on every plate and level",
               normalFail == 0 && paperFail == 0,
               std::to_string(normalFail) + " colour-normal and " + std::to_string(paperFail) +
                   " paper failures (level 2:" + which + ")");
    }
    return misses;
}

} // namespace vantrel::legibility
