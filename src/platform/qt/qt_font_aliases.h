// The faces that the windows name but Linux does not have (the East-Asian faces
// of Windows), given to installed faces of the same script by the aliases that
// lie in the program's folder, so that a program run where it was built draws
// what an installed one does.
#pragma once

#include <QString>

namespace assistant::platform::qt {

inline constexpr const char* kFontAliasesFileName = "tarvikmon-fonts.conf";

// Adds the aliases of `folder` to this process's fontconfig; a folder without
// them changes nothing.
void loadFontAliases(const QString& folder);

}  // namespace assistant::platform::qt
