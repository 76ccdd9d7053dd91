#pragma once

#include "engine/base/Geometry.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Where the root's view box is, in the picture's own units from its top left; none when the root has no view box.
std::optional<Rect> svgViewBox(std::string_view text);

/// The same picture without the shapes that lie wholly outside the rectangle (in the picture's own units from its top
/// left) grown by the margin, so that the library reads and draws only what can show there. The shapes' bounds take in
/// their strokes and transforms; anything whose bounds cannot be told (an element of another kind, a transform or a
/// path that is not understood) stays, so that what is drawn inside the rectangle is the same.
std::string withoutShapesOutside(std::string_view text, const Rect& view, float margin);

} // namespace engine
