#pragma once

#include <QList>
#include <QString>

// Writes gallery-<page>-<width>.png for each page of the chart gallery at each width. With
// `keepOpen` the window then stays open, with page buttons, until it is closed (for trying the
// charts with a pointer). Returns the process exit code.
int runChartGallery(const QString& outDir, const QList<int>& widths, bool keepOpen);
