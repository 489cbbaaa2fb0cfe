#pragma once

#include "layout/Pieces.h"

#include <QSize>

// The preview pictures of the main window, in pixels at 96 ppi: the back card between its two
// spines, and the front card.
namespace CardSize {

constexpr QSize Back = JewelCase::BackSize;
constexpr QSize Spine = JewelCase::SpineSize;
constexpr QSize Front = JewelCase::FrontSize;

} // namespace CardSize
