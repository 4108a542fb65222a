#pragma once
// The ticker's wording by message id; ids that are never posted have no text.
namespace game::assets {

constexpr int kInfoMessageCount = 27;
const char* InfoMessageText(int id);

// Banner colour families, so related news looks related.
enum class InfoTone { Blank, Bingo, GradeUp, Dividend, Fever, Jackpot, Loyal, Quiet };
InfoTone InfoMessageTone(int id);

}  // namespace game::assets
