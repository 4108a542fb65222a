/*
 * Turns a message id into the words and the colour family of a ticker message. The two lookups
 * share the id numbering but not a table, so an id that is added or moved has to change in both.
 * They also agree on ids with nothing to show: the text is empty and the tone is Blank.
 */
#include "game/assets/info_messages.hpp"

namespace game::assets {

const char* InfoMessageText(int id) {
    // The position in the list is the id, so inserting a line shifts the ids after it. Ids run
    // from 0 to 26; with too few entries the last ones would be null, not empty.
    static const char* const kText[kInfoMessageCount] = {
        "NUMBER OPEN!",            // 0
        "GRADE UP CHANCE!",        // 1
        "SQUARE JP CHANCE!",       // 2
        "",                        // 3 never posted
        "BINGO!",                  // 4
        "DOUBLE BINGO!!",          // 5
        "TRIPLE BINGO!!!",         // 6
        "NO CHANGE...",            // 7
        "GRADE UP  20 \u25B6 50",  // 8
        "GRADE UP  20 \u25B6 80",  // 9
        "GRADE UP  20 \u25B6 JPC", // 10
        "GRADE UP  50 \u25B6 80",  // 11
        "GRADE UP  50 \u25B6 JPC", // 12
        "GRADE UP  80 \u25B6 JPC", // 13
        "NEW DIVIDEND  20",        // 14
        "NEW DIVIDEND  50",        // 15
        "NEW DIVIDEND  80",        // 16
        "NEW DIVIDEND  JPC",       // 17
        "FEVER START!",            // 18
        "FEVER END",               // 19
        "FEVER +3 GAMES!",         // 20
        "SQUARE JACKPOT!!",        // 21
        "",                        // 22 never posted
        "BIG JP CHANCE GET!",      // 23
        "BIG JP CHANCE!",          // 24
        "LOYAL MODE END",          // 25
        "LOYAL MODE START!!",      // 26
    };
    // An id such as -1 or 27 yields an empty string instead of reading outside the table.
    return (id >= 0 && id < kInfoMessageCount) ? kText[id] : "";
}

InfoTone InfoMessageTone(int id) {
    switch (id) {
        case 3:
        case 22: return InfoTone::Blank;
        case 0:
        case 4:
        case 5:
        case 6: return InfoTone::Bingo;
        case 1:
        case 8:
        case 9:
        case 10:
        case 11:
        case 12:
        case 13: return InfoTone::GradeUp;
        case 14:
        case 15:
        case 16:
        case 17: return InfoTone::Dividend;
        case 18:
        case 20: return InfoTone::Fever;
        case 2:
        case 21:
        case 23:
        case 24: return InfoTone::Jackpot;
        case 26: return InfoTone::Loyal;
        case 7:
        case 19:
        case 25: return InfoTone::Quiet;
        default: return InfoTone::Blank;
    }
}

}  // namespace game::assets
