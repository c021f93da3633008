#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace vantrel::cli {

/// One picture of a batch and the file its reading goes to.
struct BatchItem {
    QString input;  // as the user would write it: relative to the current folder when below it
    QString output; // below the output folder
};

/// The pictures of a batch with their outputs, or why there are none.
struct BatchPlan {
    std::vector<BatchItem> items;
    QString error; // a usage error: nothing may be read
};

/// Expands `inputs` (pictures, and folders whose pictures are taken with
/// their subfolders, in natural order) into the items of a batch writing
/// below `outputFolder`. Each output lies at its input's path relative to the
/// deepest folder that holds all inputs, so no two inputs share an output;
/// `format` ("png", "jpg", ...) replaces the extension, empty keeps the
/// input's own (PNG for formats that cannot be written). A picture given
/// twice is read once; when the output folder lies inside a folder read,
/// the pictures in it are left out.
BatchPlan PlanBatch(const std::vector<std::string>& inputs, const QString& outputFolder,
                    const QByteArray& format);

/// True when `outputs` names a folder, so that even one picture is a batch.
bool IsBatchOutput(const std::vector<std::string>& inputs, const std::string& output);

} // namespace vantrel::cli
