#pragma once

#include <QString>
#include <cstdint>

namespace BugReporter {

// Opens a new report window (another one each time) that the user fills in and sends, or
// closes; returns as soon as it shows. hideFeatureID hides the feature's number and widens its
// summary; otherwise both are filled in with featureID and featureName.
void ShowInteractiveBugReporter(bool hideFeatureID, std::int32_t featureID, const QString& featureName);

}  // namespace BugReporter
