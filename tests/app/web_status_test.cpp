/*
 * Fills the status structures by hand, turns them into JSON text and looks for exact fragments of
 * it. The text itself is compared, not a parsed document, so field names, order within a fragment
 * and the number of decimals are all part of what is held fixed.
 */
#include "app/web/web_status.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace app::web {
namespace {

TEST(WebStatus, FiguresAreWrittenAsOneJsonObject) {
    WebStatus s;
    s.ready = true;
    s.scene = "MainGame";
    s.balance = 999999999;
    s.coinsOnTable = 812;
    s.drawableWidth = 720;
    s.drawableHeight = 1280;
    s.stepMs = 4.25;
    const std::string json = StatusJson(s);
    EXPECT_EQ(json.front(), '{');
    EXPECT_EQ(json.back(), '}');
    EXPECT_NE(json.find("\"scene\":\"MainGame\""), std::string::npos);
    EXPECT_NE(json.find("\"ready\":true"), std::string::npos);
    EXPECT_NE(json.find("\"balance\":999999999"), std::string::npos);
    EXPECT_NE(json.find("\"coinsOnTable\":812"), std::string::npos);
    EXPECT_NE(json.find("\"drawable\":[720,1280]"), std::string::npos);
    // Times carry three decimals, so 4.25 is written as 4.250.
    EXPECT_NE(json.find("\"stepMs\":4.250"), std::string::npos);
}

TEST(WebStatus, TextAndNumbersJsonCannotHoldStayValid) {
    WebStatus s;
    s.scene = "Smart\"Ball\\1\n";
    // JSON has no form for NaN or infinity. Both must come out as zero with the field's usual
    // decimals, two for fps and three for frameMs.
    s.fps = std::nan("");
    s.frameMs = INFINITY;
    const std::string json = StatusJson(s);
    EXPECT_NE(json.find(R"("scene":"Smart\"Ball\\1\u000a")"), std::string::npos) << json;
    EXPECT_NE(json.find("\"fps\":0.00"), std::string::npos) << json;
    EXPECT_NE(json.find("\"frameMs\":0.000"), std::string::npos) << json;
    EXPECT_EQ(json.find("nan"), std::string::npos);
    EXPECT_EQ(json.find("inf"), std::string::npos);
}

TEST(WebStatus, TouchTargetsAreListedWithTheirSizesAndBoxes) {
    std::vector<TouchTargetRow> rows(2);
    rows[0] = {"Play\"", 76.5, 47.0, 100.0, 200.0, 330.0, 344.0, true, true};
    rows[1] = {"Need", 76.5, 47.0, 100.0, 200.0, 330.0, 344.0, false, true};
    const std::string json = TouchTargetsJson("Title", 1.0 / 3.0, rows);
    // rfind from position 0 compares only the start of the text. One third is cut to five
    // decimals, and the quote in the name is escaped here too.
    EXPECT_EQ(json.rfind("{\"scene\":\"Title\",\"cssPerUnit\":0.33333,\"targets\":[{\"name\":\"Play\\\"\",", 0), 0u) << json;
    EXPECT_NE(json.find("\"width\":76.50,\"height\":47.00,\"box\":[100.0,200.0,330.0,344.0],\"shown\":true"), std::string::npos)
        << json;
    EXPECT_NE(json.find("},{\"name\":\"Need\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"shown\":false,\"interactable\":true}]}"), std::string::npos) << json;
    EXPECT_EQ(TouchTargetsJson("Title", 0.5, {}), "{\"scene\":\"Title\",\"cssPerUnit\":0.50000,\"targets\":[]}");
}

}  // namespace
}  // namespace app::web
