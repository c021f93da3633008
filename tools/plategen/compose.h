#pragma once

#include <QImage>
#include <QString>

#include <vector>

namespace vantrel::plategen {

/// One picture of a composition with the caption under it.
struct Panel {
    QImage picture;
    QString caption;
};

/// The panels side by side on white, tops aligned, each caption centred
/// under its picture.
QImage Compose(const std::vector<Panel>& panels);

} // namespace vantrel::plategen
