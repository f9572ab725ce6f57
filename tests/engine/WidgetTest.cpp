/*
 * Drives buttons, lists, pages, text fields, animations and skeletons on a stage and checks what
 * they report. Most layouts come from inline JSON; simulated taps and drags go in, run moves time
 * on, and listeners append to the shared m_log, whose entries are then compared. Tests of broken
 * or early-read content write files first and afterwards collect the faults through
 * takeContentFaults. Coordinates grow upwards, and a listener has to be set before the touch or
 * run it is to record.
 */
#include "StageTest.h"

namespace {

class WidgetTest : public StageTest {
protected:
    // Hooks only the buttons in the tree at the time of the call, so it has to run after show.
    // Logging just the Ended phase gives one entry for a completed tap.
    void logTaps(Node* root) {
        root->walk([this](Node* node) {
            auto* button = dynamic_cast<Button*>(node);
            if (!button) return;
            button->setTouchListener([this](Widget* widget, TouchPhase phase) {
                if (phase == TouchPhase::Ended) m_log.push_back(widget->name());
            });
        });
    }
};

TEST_F(WidgetTest, FourStatesDecideWhoTakesATap) {
    Layout* layout = show(R"({"children": [{"style": "button.green", "name": "B", "at": [200, 200]}]})");
    logTaps(layout);
    // Hiding or dimming a button leaves its taps working, so code that wants them to stop must
    // disable it, make it untouchable or scale it to nothing.
    const std::pair<std::function<void(Widget*)>, bool> cases[] = {
        {[](Widget* button) { button->setVisible(false); }, true},
        {[](Widget* button) { button->setBright(false); }, true},
        {[](Widget* button) { button->setScale(0); }, false},
        {[](Widget* button) { button->setEnabled(false); }, false},
        {[](Widget* button) { button->setTouchable(false); }, false}};
    auto* original = layout->get<Widget>("B");
    // Moved out of the way, or the original would lie under the clone and log the tap itself.
    original->setPosition({900, 500});
    for (const auto& [change, takesTap] : cases) {
        // logTaps ran before the clones existed, so the two cases that expect a tap also rely on
        // clone carrying the touch listener over.
        Widget* button = layout->addAt(original->clone(), {200, 200});
        change(button);
        m_log.clear();
        tap({200, 200});
        EXPECT_EQ(!m_log.empty(), takesTap);
        // Hidden and dimmed clones still take taps, so one left in place could answer for the next
        // case.
        button->removeFromParent();
    }
}

TEST_F(WidgetTest, DragScrollsAListWithoutPressingAndClippedRowsTakeNoTaps) {
    Layout* layout = show(R"({"children": [{"type": "list", "name": "List", "size": [200, 200], "at": [100, 300],
        "children": [{"style": "button.blue", "name": "Row{i}", "size": [200, 100], "repeat": 5}]}]})");
    logTaps(layout);
    tap({200, 450});
    // The list spans y 300 to 500, so Row0 fills 400 to 500 and Row1 300 to 400. Row2 would lie at
    // 250, but that is below the list's edge and the tap logs nothing. The drag then moves the
    // rows up by 100, which puts Row1 under the last tap at 450.
    tap({200, 250});
    drag({200, 320}, {200, 420});
    run(1);
    tap({200, 450});
    EXPECT_THAT(m_log, ElementsAre("Row0", "Row1"));

    // Pulls far past the end: five rows of 100 in a window of 200 leave 300 to scroll, and the
    // offset has to settle there.
    drag({200, 320}, {200, 5000});
    run(1);
    EXPECT_FLOAT_EQ(layout->get<ListView>("List")->offset(), 300);
}

TEST_F(WidgetTest, PagesComeToRestOnAPage) {
    auto* pages =
        show(R"({"children": [{"type": "pages", "name": "P", "size": [400, 200], "children": [{"repeat": 3}]}]})")
            ->get<PageView>("P");
    pages->setTurnListener([this](int page) { m_log.push_back(std::to_string(page)); });
    // Thirty units are too few to turn a page and log nothing. The next drag of 150 turns to page
    // 1, which rests at one page width, 400.
    drag({300, 100}, {270, 100});
    drag({300, 100}, {150, 100});
    run(1);
    EXPECT_THAT(m_log, ElementsAre("1"));
    EXPECT_FLOAT_EQ(pages->offset(), 400);
}

TEST_F(WidgetTest, FieldCountsAndDeletesWholeCharacters) {
    auto* field =
        show(R"({"children": [{"style": "field", "name": "F", "size": [200, 40], "maxLength": 3, "at": [200, 200]}]})")
            ->get<TextField>("F");
    tap({200, 200});
    ASSERT_TRUE(field->isFocused());
    // The limit of 3 counts characters, not bytes: the newline is dropped, three characters fit
    // although they take 7 bytes in UTF-8, and the fourth is cut off.
    field->insertText("海a\n豚湾");
    EXPECT_EQ(field->text(), "海a豚");
    field->deleteBackward();
    EXPECT_EQ(field->text(), "海a");
    // A field that leaves the tree must give up the focus, or focusedField would still point at
    // it.
    field->removeFromParent();
    EXPECT_EQ(Input::focusedField(), nullptr);
}

TEST_F(WidgetTest, AnimationsPlayTheirTracksAndEndEvenWhenMissing) {
    Layout* layout = show(R"({"children": [{"name": "Box", "at": [100, 0]}], "animations": {
        "in": {"duration": 1, "tracks": {"Box": {"move": [[0, [-100, 0]], [1, [0, 0]]]}}}}})");
    // The keys are offsets from the Box's own place at x 100: halfway through, the offset is -50
    // and the Box stands at 50.
    layout->playAnimation("in", [this] { m_log.push_back("interrupted"); });
    run(0.5);
    EXPECT_NEAR(layout->get("Box")->position().x, 50, 0.1);
    // Replaying drops the first callback, so "interrupted" is never logged. The offsets still
    // count from 100, not from the 50 reached so far, or the Box would end in the wrong place.
    layout->playAnimation("in", [this] { m_log.push_back("in"); });
    // A missing animation still calls its callback, so a caller waiting for the end isn't stuck.
    // It reports a fault and leaves "in" running.
    layout->playAnimation("absent", [this] { m_log.push_back("absent"); });
    run(1);
    EXPECT_FLOAT_EQ(layout->get("Box")->position().x, 100);
    EXPECT_THAT(m_log, ElementsAre("absent", "in"));
    EXPECT_THAT(takeContentFaults(), ElementsAre(HasSubstr("absent")));
}

TEST_F(WidgetTest, SkeletonCompletesOnceOrEveryRoundAndKeepsItsOverrides) {
    writeContent("test.skeleton", R"({"bones": [{"name": "arm", "picture": "icon_coin.png"}], "movements": {
        "wave": {"duration": 1, "tracks": {"arm": {"rotation": [[0, 0], [1, 90]], "visible": [[0, true]]}}}}})");
    auto* skeleton = m_scene->addAt(Skeleton::create("test", "wave"), {});
    skeleton->setCompletionListener([this](Skeleton*, const std::string& movement) { m_log.push_back(movement); });
    // The track sets the arm visible at time 0, yet the override has to win while the movement
    // plays.
    skeleton->setBoneHidden("arm", true);
    run(3);
    EXPECT_EQ(m_log.size(), 1u);
    EXPECT_FLOAT_EQ(skeleton->bone("arm")->rotation(), 90);
    EXPECT_FALSE(skeleton->bone("arm")->isVisible());

    skeleton->setSpeed(2);
    skeleton->play("wave", Skeleton::Repeat::Loop);
    // At double speed 1.6 seconds cover 3.2 rounds, so three more completions join the one from
    // the single play.
    run(1.6);
    EXPECT_EQ(m_log.size(), 4u);
}

TEST_F(WidgetTest, BadContentGivesOneErrorThatNamesTheFile) {
    const auto layout = [](const std::string& file) { Layout::load(file); };
    // Skeleton::create takes the name without its extension, while the fault is matched against
    // the full file name.
    const auto skeleton = [](const std::string& file) { Skeleton::create(file.substr(0, file.find('.')), "a"); };
    const auto particles = [](const std::string& file) { ParticleSystem::create(file); };
    const auto sheet = [](const std::string& file) { Pictures::preload(file); };
    const auto picture = [this](const std::string& file) {
        m_scene->addChild(Sprite::create(file));
        Director::instance().draw();
    };
    const auto sound = [](const std::string& file) { Audio::playEffect(file); };
    // The explicit length keeps the zero bytes; without it the string would end at the first one,
    // after 8 bytes. The data stops inside the header, before any pixels.
    const std::string pngHeader("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\4\0\0\0\4", 24);
    // An empty optional means the file is never written, which is how the absent cases arise.
    const std::tuple<std::string, std::optional<std::string>, std::function<void(const std::string&)>> cases[] = {
        {"absent.json", std::nullopt, layout},
        {"cut.json", R"({"children": [{"at")", layout},
        {"mistyped.json", R"({"children": [{"at": "here"}]})", layout},
        {"endless.json", R"({"styles": {"a": {"style": "a"}}, "style": "a"})", layout},
        {"absent.skeleton", std::nullopt, skeleton},
        {"keyless.skeleton", R"({"movements": {"a": {"tracks": {"b": {"at": 3}}}}})", skeleton},
        {"cut.plist", "<plist><dict><key>life", particles},
        {"frames.plist", "<plist><dict><key>frames</key><dict><key>a</key><true/></dict></dict></plist>", sheet},
        {"absent.png", std::nullopt, picture},
        {"text.png", "no picture", picture},
        {"cut.png", pngHeader, picture},
        {"absent.ogg", std::nullopt, sound},
        {"noise.ogg", "no sound", sound}};
    // Must be set before the device opens, so that SDL plays into its dummy driver and the test
    // needs no sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(Audio::open());
    for (const auto& [file, data, use] : cases) {
        if (data) writeContent(file, *data);
        use(file);
        // The second use fails as well but must stay silent: content used again and again may
        // report its fault only once.
        use(file);
        EXPECT_THAT(takeContentFaults(), ElementsAre(HasSubstr(file)));
    }
    Audio::close();
}

// A layout digested ahead is read then: its first load builds what was read, whatever became of the file since.
TEST_F(WidgetTest, ALayoutDigestedAheadIsNotReadAgainWhenItLoads) {
    writeContent("ahead.json", R"({"children": [{"name": "Early", "size": [10, 10]}]})");
    Layout::digest("ahead.json");
    // Reading the file again would now fail, so finding "Early" without a fault shows that load
    // used the digested data.
    writeContent("ahead.json", R"({"children": [{"at")");
    Layout* layout = Layout::load("ahead.json");
    ASSERT_NE(layout, nullptr);
    EXPECT_NE(layout->findByName("Early"), nullptr);
    EXPECT_THAT(takeContentFaults(), ElementsAre());
}

// Looked up ahead, a layout's pictures are found then, in its widgets, their other states and its templates alike,
// and its skeletons are read: building it later looks none of them up again, whatever became of their files since.
TEST_F(WidgetTest, ALayoutLookedUpAheadFindsItsPicturesAndSkeletonsThen) {
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\4\0\0\0\4", 24);
    const std::vector<std::string> pictures{"AheadImage.png", "AheadPressed.png", "AheadCell.png"};
    for (const std::string& picture : pictures) writeContent(picture, png);
    writeContent("ahead.skeleton", R"({"bones": [{"name": "arm"}], "movements": {"wave": {"duration": 1}}})");
    writeContent("lookup.json", R"({"children": [{"name": "Panel", "children": [
        {"name": "Image", "picture": "AheadImage.png"},
        {"name": "Button", "type": "button", "picture": "AheadImage.png", "pressed": "AheadPressed.png",
         "text": "OK"},
        {"name": "Spin", "type": "skeleton", "skeleton": "ahead", "movement": "wave"}]}],
        "templates": {"Cell": {"picture": "AheadCell.png"}}})");
    Layout::lookUpAhead("lookup.json");
    // With the files gone, any look-up left until load or instantiate would come up empty.
    for (const std::string& picture : pictures) removeContent(picture);
    removeContent("ahead.skeleton");

    Layout* layout = Layout::load("lookup.json");
    ASSERT_NE(layout, nullptr);
    // Templates are not built by load itself, so the Cell's picture is put to use only here.
    layout->instantiate("Cell");
    for (const std::string& picture : pictures) EXPECT_NE(Pictures::find(picture), nullptr) << picture;
    EXPECT_TRUE(layout->get<Skeleton>("Spin")->hasMovement("wave"));
    EXPECT_THAT(takeContentFaults(), ElementsAre());
}

}  // namespace
