#pragma once

// The core's enums as QML sees them: Page.Dashboard, TransactionType.Expense, ...

#include "models.h"
#include "pages.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace pno::qml_enums {

namespace PageForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(pno::pages)
QML_NAMED_ELEMENT(Page)
} // namespace PageForeign

namespace TransactionTypeForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(pno::transaction_type)
QML_NAMED_ELEMENT(TransactionType)
} // namespace TransactionTypeForeign

} // namespace pno::qml_enums
