/*
 * Declares free functions that each turn a selector, or nothing where a family has one picture,
 * into a finished image. The image comes back by value, so the caller owns it, and the fonts
 * arrive by const reference. Only the menu, title label and advert painters also take a language
 * flag. A plain int selector carries no range of its own, so the caller must keep it valid:
 * PaintPocketFace, for example, takes 0 to 21.
 */
#pragma once
// The painters behind ImageCatalog, one per image family; each returns an image of SizeOf(key).
#include "game/assets/art_style.hpp"
#include "game/assets/image_catalog.hpp"

namespace game::assets {

Image PaintDigit(int digit, const ArtFonts& fonts);
Image PaintCardFace(int face, const ArtFonts& fonts);
Image PaintStockLamp(int value, const ArtFonts& fonts);
Image PaintInfoMessage(int id, const ArtFonts& fonts);
Image PaintPocketFace(int kind, const ArtFonts& fonts);
Image PaintBingoNumber(int number, const ArtFonts& fonts);
Image PaintDividendBadge(int index, const ArtFonts& fonts);
Image PaintBingoLine(int line);
Image PaintBingoRing();
Image PaintBingoCard(const ArtFonts& fonts);
Image PaintJackpotTitle(int type, const ArtFonts& fonts);
Image PaintJackpotFlare();
Image PaintQueueIcon(int kind, const ArtFonts& fonts);
Image PaintGoalLamp();
Image PaintGoalLampHolder();
Image PaintGoalFlash();
Image PaintGoalPanel(int face, const ArtFonts& fonts);
Image PaintMenuImage(MenuImage which, bool japanese, const ArtFonts& fonts);
Image PaintTitleImage(TitleImage which, const ArtFonts& fonts);
Image PaintButton(ButtonImage which, const ArtFonts& fonts);
Image PaintTitleLabel(TitleLabel which, bool japanese, const ArtFonts& fonts);
Image PaintAdvertImage(AdvertImage which, bool japanese, const ArtFonts& fonts);
Image PaintLotteryPocketFace(int face, const ArtFonts& fonts);

}  // namespace game::assets
