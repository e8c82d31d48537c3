/*
 * Exercises small interface helpers: the digit filter for input fields, the open and close
 * animation handlers, the balance labels, the music picker and the configurable links. The
 * UiHelpersTest cases build objects by hand on a host that runs the engine without a menu, add the
 * component, and step a frame so that it can start before they look at the result. Digit filtering
 * and link loading are also called directly, with no scene. One last case launches the real menu,
 * because the order in which panels close matters only there.
 */
#include <fstream>

#include "MenuFixture.h"
#include "platform/Audio.h"
#include "platform/PlayerPrefs.h"
#include "scenes/UiFactory.h"
#include "shell/DisbaleEnableImg.h"
#include "shell/Manu_Handler.h"
#include "shell/MenuLinks.h"
#include "shell/Music_Handler.h"
#include "shell/PositiveIntCorrector.h"
#include "shell/ShowCash.h"

using namespace platform;

namespace {

// Components placed on hand-built objects, outside any menu.
class UiHelpersTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so the host must stay above the canvas,
    // which is created inside the engine that the host starts.
    testing_support::GameHost host{testing_support::GameHost::EngineOnly()};
    GameObject* canvas = ui::Canvas("C");

    InputField* FilteredField(const std::string& initial) {
        InputField* f = ui::InputField(canvas, "Field", ui::Rect::Stretch());
        // The text is set silently and before the corrector is added, as if it had come with the
        // scene. Any filtering seen after the frame is therefore the corrector's own first pass,
        // not a reaction to a change.
        f->SetTextWithoutNotify(initial);
        f->gameObject()->AddComponent<PositiveIntCorrector>();
        host.StepFrames(1);
        return f;
    }
};

TEST_F(UiHelpersTest, TypingKeepsOnlyDigitsAndTheCaretInsideTheText) {
    InputField* f = FilteredField("");
    const struct {
        const char* typed;
        const char* text;
        int caret;
    } keys[] = {{"a", "", 0}, {"1", "1", 1}, {"b", "1", 1}, {"2", "12", 2}};
    // The keys build on one another: the rejected b leaves both the text and the caret where the 1
    // put them, so the 2 lands behind it and gives 12.
    for (const auto& k : keys) {
        f->TypeText(k.typed);
        EXPECT_EQ(f->text(), k.text) << k.typed;
        EXPECT_EQ(f->caretPosition(), k.caret) << k.typed;
    }
    // Pasting in the middle: the caret after the paste (4) is past the filtered text, so it ends at its end.
    f->SetCaretPosition(1);
    // Before filtering the field holds 1x9y2. Dropping x and y leaves three characters, so a caret
    // of 4 has to come down to 3.
    f->TypeText("x9y");
    EXPECT_EQ(f->text(), "192");
    EXPECT_EQ(f->caretPosition(), 3);
}

TEST_F(UiHelpersTest, FieldTextFromTheSceneIsFilteredOnTheFirstFrame) {
    const struct {
        const char* initial;
        const char* shown;
    } cases[] = {{"x7", "7"}, {"1234", "1234"}, {"", ""}, {"-5", "5"}, {"3.5", "35"}};
    // Characters are dropped one by one and the number is not interpreted: -5 loses its sign and
    // 3.5 becomes 35.
    for (const auto& c : cases) {
        InputField* f = FilteredField(c.initial);
        EXPECT_EQ(f->text(), c.shown) << c.initial;
        // The field is removed, and a frame run, before the next case adds another one under the
        // same name.
        GameObject::Destroy(f->gameObject());
        host.StepFrames(1);
    }
}

TEST(PositiveIntCorrectorTest, DecimalDigitsOfEveryScriptAreKept) {
    // The literal with the malformed bytes is split in two because a hex escape takes in all the
    // hex digits that follow it, so an 8 right after \xFF would become part of the escape. Its
    // closing \xC3 starts a two-byte character that never ends.
    const struct {
        const char* input;
        const char* digits;
    } cases[] = {
        {"12ab34", "1234"},
        {"\u0663\u0664", "\u0663\u0664"},                  // Arabic-Indic three, four
        {"\uFF11x\uFF12", "\uFF11\uFF12"},                 // full-width one, two
        {"\u0967\u0968", "\u0967\u0968"},                  // Devanagari one, two
        {"\U0001D7CE\U0001D7FF", "\U0001D7CE\U0001D7FF"},  // mathematical digits, both ends of the block
        {"\u00BD\u00B2\u2460", ""},  // a fraction, a superscript, a circled one: numbers, not digits
        {"\u216B", ""},              // a Roman numeral
        {"7\xFF"
         "8\xC3",
         "78"},            // malformed bytes are dropped
        {"\xC0\xB1", ""},  // an overlong "1" is not a digit
    };
    for (const auto& c : cases) EXPECT_EQ(PositiveIntCorrector::DigitsOnly(c.input), c.digits) << c.input;
    // These are edges of digit ranges, and the loop below takes their outside neighbours: 0x660 is
    // the first Arabic-Indic digit, so 0x65F must fail, and 0x66A must fail because that range
    // ends at 0x669.
    for (char32_t cp : {U'0', U'9', char32_t(0x660), char32_t(0x1FBF9)})
        EXPECT_TRUE(PositiveIntCorrector::IsDecimalDigit(cp)) << uint32_t(cp);
    for (char32_t cp : {U'/', U':', char32_t(0x65F), char32_t(0x66A), char32_t(0x1FBFA), char32_t(0x10FFFF)})
        EXPECT_FALSE(PositiveIntCorrector::IsDecimalDigit(cp)) << uint32_t(cp);
}

TEST_F(UiHelpersTest, ClosingHandlerWithoutAMenuOnlyHidesItsObject) {
    GameObject* closing = ui::Node(canvas, "Closing", ui::Rect::Stretch());
    GameObject* other = ui::Node(canvas, "ToShow", ui::Rect::Stretch());
    other->SetActive(false);
    auto* h = closing->AddComponent<DisbaleEnableImg>();
    // This flag sends the handler back to the main menu after closing. With no menu it has to log
    // an error, yet still hide one object, show the other and switch the image off.
    h->isSettingsPanel = true;
    h->ObjectToDisbale = closing;
    h->ObjectToEnable = other;
    h->img = ui::Panel(canvas, "Img", ui::Rect::Stretch());
    host.StepFrames(1);
    // The case means nothing if a menu is still registered, so that is ruled out before the call.
    ASSERT_EQ(Manu_Handler::instance, nullptr);
    h->DisAbleImg();
    EXPECT_FALSE(closing->activeSelf());
    EXPECT_TRUE(other->activeSelf());
    EXPECT_FALSE(h->img->enabled());
    EXPECT_TRUE(host.log().Contains(LogLevel::Error, "no main menu to return to"));
}

TEST_F(UiHelpersTest, OpeningHandlerPlaysBothSounds) {
    GameObject* go = ui::Node(canvas, "Opening", ui::Rect::Stretch());
    auto* h = go->AddComponent<DisbaleEnableImg>();
    h->ReverseAnim_0 = go->AddComponent<AudioSource>();
    h->ReverseAnim_1 = ui::Node(canvas, "Second", ui::Rect::Stretch())->AddComponent<AudioSource>();
    h->reverseAnim_Clip_0 = AudioLibrary::Get("click");
    h->reverseAnim_Clip_1 = AudioLibrary::Get("coin");
    h->img = ui::Panel(canvas, "Img", ui::Rect::Stretch());
    // The image starts switched off so that the check after EnableImage proves a change.
    h->img->SetEnabled(false);
    host.StepFrames(1);
    h->EnableImage();
    EXPECT_TRUE(h->img->enabled());
    EXPECT_EQ(h->ReverseAnim_0->oneShotCount(), 1);
    EXPECT_EQ(h->ReverseAnim_1->oneShotCount(), 1);
}

TEST_F(UiHelpersTest, GarageBalanceLabelsStayPutWithoutTheShop) {
    auto* cash = canvas->AddComponent<ShowCash>();
    cash->cash_txt = ui::Label(canvas, "Cash", "scene", ui::Rect::Stretch());
    cash->diamond_txt = ui::Label(canvas, "Diamonds", "scene", ui::Rect::Stretch());
    // A balance of 9 is stored so that a label filled from the preferences would differ from the
    // text it was given.
    PlayerPrefs::SetInt("TotalCash", 9);
    host.StepFrames(2);
    EXPECT_EQ(cash->cash_txt->text, "scene");
    EXPECT_EQ(cash->diamond_txt->text, "scene");
}

TEST_F(UiHelpersTest, MusicPicksFromWhatTracksThereAre) {
    const struct {
        int tracks;
        bool plays;
    } cases[] = {{0, false}, {1, true}, {3, true}};
    for (const auto& c : cases) {
        GameObject* go = ui::Node(canvas, "Music" + std::to_string(c.tracks), ui::Rect::Stretch());
        auto* source = go->AddComponent<AudioSource>();
        // Play on awake is off, so a playing source can only have been started by Music_Handler.
        source->playOnAwake = false;
        auto* music = go->AddComponent<Music_Handler>();
        music->Music = source;
        // Only the first track is the menu music and the later ones are the driving music. With
        // one track the pick is therefore known and checked below, while with three only the fact
        // that something plays is.
        for (int i = 0; i < c.tracks; ++i)
            music->Music_Clips.push_back(AudioLibrary::Get(i ? "music_drive" : "music_menu"));
        host.StepFrames(1);
        EXPECT_EQ(source->isPlaying(), c.plays) << c.tracks;
        if (c.tracks == 1) {
            EXPECT_EQ(source->clip, AudioLibrary::Get("music_menu"));
        }
        if (c.tracks == 0) {
            EXPECT_TRUE(host.log().Contains("no music tracks"));
        }
    }
}

TEST(MenuLinksTest, DataFolderOverridesShippedLinksWithWebAddressesOnly) {
    testing_support::TempDir content, data;
    auto write = [](const testing_support::TempDir& dir, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // Load reads it. Opening it again replaces the earlier content.
        std::ofstream(dir.str() + "/menu_links.json") << text;
    };
    const MenuLinks defaults = MenuLinks::Defaults();
    EXPECT_EQ(MenuLinks::Load(data.str(), content.str()).storePage, defaults.storePage);  // no files

    write(content,
          R"({"storePage": "https://store.example/game", "privacyNotice": "https://example/privacy"})");
    // Links are judged one by one: the privacy address replaces the shipped one, while the file:
    // address is refused with a logged error and the shipped store page stays.
    write(data, R"({"privacyNotice": "https://example/privacy-v2", "storePage": "file:///etc/passwd"})");
    LogCapture log;
    MenuLinks links = MenuLinks::Load(data.str(), content.str());
    EXPECT_EQ(links.storePage, "https://store.example/game");
    EXPECT_EQ(links.privacyNotice, "https://example/privacy-v2");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "storePage"));

    // A data file that cannot be parsed counts for nothing as a whole, so the privacy link falls
    // back from the v2 address to the shipped one.
    write(data, "{ not json");
    links = MenuLinks::Load(data.str(), content.str());
    EXPECT_EQ(links.privacyNotice, "https://example/privacy");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is not a JSON object"));
}

// The closing-animation order inside the real menu: both flags set closes the exit prompt.
class ClosingHandlerMenuTest : public MenuTest {};

TEST_F(ClosingHandlerMenuTest, BothFlagsCloseTheExitPromptNotTheSettings) {
    Launch();
    ASSERT_TRUE(host->Click("Settings_Btn"));
    // Both panels are open at once, so the test can tell which of them the handler chooses to
    // close.
    Manu_Handler::instance->Exit_Panel->SetActive(true);
    GameObject* closing = host->FindAny("ExitPanel_TopBar_ToDisbale");
    auto* h = closing->GetComponent<DisbaleEnableImg>();
    h->isSettingsPanel = true;
    closing->SetActive(true);
    h->DisAbleImg();
    EXPECT_FALSE(Active("Exit_Panel"));
    EXPECT_TRUE(Active("Settings_Panel"));
    EXPECT_TRUE(Active("MainTopBar_Panel"));
    EXPECT_FALSE(closing->activeSelf());
}

}  // namespace
