#include "app/display_opening.h"

namespace belmira {

// The Windows platform always has its display; Qt's own handling stays as it is.
DisplayOpening::DisplayOpening() = default;
DisplayOpening::~DisplayOpening() = default;
void DisplayOpening::opened() {}

} // namespace belmira
