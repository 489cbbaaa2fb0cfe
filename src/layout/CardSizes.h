#pragma once

#include <QSize>

// The preview pictures of the main window, in pixels at 96 ppi: the back card between its two
// spines, and the front card.
namespace CardSize {

constexpr QSize Back(400, 353);
constexpr QSize Spine(22, 353);
constexpr QSize Front(361, 353);

} // namespace CardSize
