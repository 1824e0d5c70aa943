#pragma once

class QObject;

namespace pno {

// Whether a Loader under root is still building its item between frames (the parts of a page
// that show up after its first frame). Screenshots and the accessibility walk wait until none is.
[[nodiscard]] bool partsLoading(const QObject* root);

} // namespace pno
