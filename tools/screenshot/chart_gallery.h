#pragma once

#include <QList>
#include <QString>

// Writes gallery-<page>-<width>.png for each page of the chart gallery at each width.
// Returns the process exit code.
int runChartGallery(const QString& outDir, const QList<int>& widths);
