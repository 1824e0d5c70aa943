#pragma once

#include "models.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

namespace pno::tool {

struct SampleOptions {
    QDate endMonth; // any day of the newest month
    int months = 24;
    int itemsPerMonth = 6; // of each kind: expense, income and net worth
    quint64 seed = 1;
};

// The suffix of a data set begun at 09:00 on the first day of the oldest month, so the
// same options always name the same files.
[[nodiscard]] QString sampleSuffix(const SampleOptions& options);

// A believable household's data set: salary and side income, everyday spending, savings
// and investments that grow while the loans shrink, goals fed by net-worth items, an
// emergency fund and its log, accounts and the standing transfers between them.
// Everything follows from the options: the same options give the same data.
[[nodiscard]] StorageData generateSample(const SampleOptions& options);

} // namespace pno::tool
