#pragma once

namespace engine {

/// Horizontal placement of the lines of a label.
enum class TextAlignment { Left, Center, Right };

/// Vertical placement of a label's text inside its dimensions.
enum class VerticalTextAlignment { Top, Center, Bottom };

}  // namespace engine
