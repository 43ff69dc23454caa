#pragma once

#include "tools/assetgen/Style.h"

// Colours the interface frames share, picked from or beside the shared palette. Panels that
// carry the game's white captions are deep blues; frames around them are light.
namespace assetgen::ui::colors {

constexpr style::Color kButtonFace = style::hex(0x26328F);    // caption buttons: white and red captions read on it
constexpr style::Color kButtonBorder = style::hex(0xFFC83A);  // gold band around the caption button face
constexpr style::Color kPanelFace = style::hex(0x2858C0);     // message boxes, mission rows, banners
constexpr style::Color kPanelBorder = style::hex(0x5C95F2);
constexpr style::Color kFrameFace = style::hex(0xCDEBFF);  // the missions board behind the rows
constexpr style::Color kFrameBorder = style::hex(0x3FB8FF);
constexpr style::Color kTitleTop = style::hex(0xFFF27A);  // title lettering, top to bottom
constexpr style::Color kTitleBottom = style::hex(0xFF9A1F);
constexpr style::Color kNightTop = style::hex(0x0B1233);  // main menu sky
constexpr style::Color kNightLow = style::hex(0x3A3A8C);

}  // namespace assetgen::ui::colors
