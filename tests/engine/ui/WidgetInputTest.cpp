// Widgets driven through injected pointer and text events: button clicks, slider drags,
// toggles, text entry and scroll view drags.
#include <string>
#include <vector>

#include "UiFixture.h"

using namespace ui_test;

namespace {

// Adds nothing to the base fixture and serves only as the suite for the button and toggle tests.
// Each test gets a new fixture, and so a new world and canvas, and builds its own widgets. Input
// goes in through the UI system rather than by calling the widgets, so finding the target is
// tested along with the reaction.
class UiWidgets : public UiFixture {};

// ---- button ----------------------------------------------------------------------------------

struct ClickCase {
  // Passed to SCOPED_TRACE, so a failure names the row it came from.
  const char* name;
  Vec2 pressOffset, releaseOffset;  // from the button's centre, window pixels
  // Since clicks comes last and rows are filled by position, each row has to spell out both flags
  // to reach it.
  bool interactable = true;
  bool groupInteractable = true;
  int clicks;
};

// One button serves all rows, so the loop resets the counter and sets both flags before each
// press; otherwise a disabled row would leak into the next.
TEST_F(UiWidgets, ButtonClicksOnlyWhenPressAndReleaseAreOnItAndItIsInteractable) {
  // The button is 200 by 100, so it reaches 100 pixels sideways and 50 up and down from its
  // centre. Offsets (-80, 0) and (80, 30) are both on it, while (300, 0) is 200 pixels past its
  // right edge.
  const ClickCase cases[] = {
      {"tap", {0, 0}, {0, 0}, true, true, 1},
      {"released elsewhere on it", {-80, 0}, {80, 30}, true, true, 1},
      {"pressed on it, released off it", {0, 0}, {300, 0}, true, true, 0},
      {"pressed off it, released on it", {300, 0}, {0, 0}, true, true, 0},
      {"not interactable", {0, 0}, {0, 0}, false, true, 0},
      {"canvas group not interactable", {0, 0}, {0, 0}, true, false, 0},
  };
  // The group sits on the button's parent, so the last row checks that a group blocks a descendant
  // whose own interactable flag is still true.
  SceneObject* panel = Node("Panel", nullptr, Stretch());
  auto* group = panel->AddComponent<CanvasGroup>();
  SceneObject* obj = Add<UiImage>("Button", panel, At({0, 0}, {200, 100}))->gameObject();
  auto* button = obj->AddComponent<Button>();
  int clicks = 0;
  button->onClick.Subscribe(this, [&] { ++clicks; });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clicks = 0;
    button->interactable = c.interactable;
    group->interactable = c.groupInteractable;
    ui->PointerDown(CenterOf(obj) + c.pressOffset);
    ui->PointerUp(CenterOf(obj) + c.releaseOffset);
    EXPECT_EQ(clicks, c.clicks);
  }
}

// The label is stretched over the whole button, so the pointer meets the label first and the press
// has to find its way to the Button on the parent.
TEST_F(UiWidgets, ButtonTintsWhilePressedAndALabelOnItStillClicksIt) {
  auto* image = Add<UiImage>("Button", nullptr, At({0, 0}, {300, 120}));
  auto* button = image->gameObject()->AddComponent<Button>();
  auto* label = Add<Text>("Label", image->gameObject(), Stretch());
  int clicks = 0;
  button->onClick.Subscribe(this, [&] { ++clicks; });
  UiDrawList list;

  // Confirms that the label really is the top hit. Without this the click below could succeed
  // without passing through the label at all.
  ASSERT_EQ(ui->RaycastTop(CenterOf(image->gameObject())), label->gameObject());
  ui->PointerDown(CenterOf(image->gameObject()));
  // The image is the only one on the canvas, so quads[0] is its quad. The same list is built again
  // after the release and must then show the normal colour, so a build has to replace the old
  // contents, not append to them. No tick runs in between, so the tint must not depend on one.
  ui->BuildDrawList(list);
  EXPECT_TRUE(button->IsPressed());
  EXPECT_EQ(list.quads[0].color, button->pressedColor);
  ui->PointerUp(CenterOf(image->gameObject()));
  ui->BuildDrawList(list);
  EXPECT_EQ(list.quads[0].color, button->normalColor);
  EXPECT_EQ(clicks, 1);
}

// SetPointer receives the finger's state rather than presses and releases, so the UI system has to
// find the edges itself by comparing with the state before.
TEST_F(UiWidgets, AFingerStateFedOncePerFrameClicksOnceAndCancelsWithoutAClick) {
  SceneObject* obj = Add<UiImage>("Button", nullptr, At({0, 0}, {200, 100}))->gameObject();
  int clicks = 0;
  obj->AddComponent<Button>()->onClick.Subscribe(this, [&] { ++clicks; });
  // Computed once up front because the object is destroyed later in the test and can no longer be
  // asked for its centre.
  const Vec2 p = CenterOf(obj);
  // Three downs and two ups hold one press and one release: repeated states must neither press
  // again nor click again.
  for (bool down : {true, true, true, false, false}) ui->SetPointer(down, p);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(ui->PointerIsDown());

  ui->SetPointer(true, p);
  // After the cancel, the finger going up at the same point no longer completes a press, so the
  // count stays at 1.
  ui->CancelPointer();  // focus lost mid-press
  ui->SetPointer(false, p);
  EXPECT_EQ(clicks, 1);

  ui->SetPointer(true, p);
  // The tick runs between the destruction and the release, so the release arrives for a pressed
  // object that is gone and must be harmless.
  Destroy(obj);  // the panel closes under the finger
  world.Tick(1.0 / 60);
  ui->SetPointer(false, p);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(ui->RaycastTop(p), nullptr);
}

// ---- slider ----------------------------------------------------------------------------------

class UiSlider : public UiFixture {
 protected:
  // Fill and handle each hang under a stretched area as wide as the track, so an anchor fraction
  // on them is a fraction of the slider's length. The subscription comes last, which keeps the
  // setup out of the recorded changes.
  UiSlider() {
    // A 1000-pixel track centred on the canvas: canvas x 40 .. 1040.
    slider = Add<Slider>("Slider", nullptr, At({0, 0}, {1000, 60}));
    slider->gameObject()->AddComponent<UiImage>();
    SceneObject* fillArea = Node("Fill Area", slider->gameObject(), Stretch());
    slider->fillRect = Add<UiImage>("Fill", fillArea, Stretch())->rectTransform();
    SceneObject* handleArea = Node("Handle Area", slider->gameObject(), Stretch());
    // Anchored to the left edge at full height with a width of 40. The pivot is in the middle, so
    // the handle's centre, not its edge, marks the value.
    slider->handleRect =
        Add<UiImage>("Handle", handleArea, {Vec2{0, 0}, Vec2{0, 1}, Vec2{0.5f}, Vec2{0.f}, Vec2{40, 0}})
            ->rectTransform();
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    slider->onValueChanged.Subscribe(this, [this](float v) { changes.push_back(v); });
  }
  // Maps a fraction of the track to a window point at half the canvas height: 0.36 gives canvas x
  // 400. Fractions outside 0 to 1 are allowed and give points beyond the track's ends.
  Vec2 TrackPoint(float t) const { return Screen({40 + 1000 * t, 960}); }
  Slider* slider = nullptr;
  std::vector<float> changes;
};

TEST_F(UiSlider, DraggingTheHandleSetsWholeNumberValuesAndMovesFillAndHandle) {
  ui->PointerDown(TrackPoint(0.12f));  // a press jumps to the point: 1.2 → 1
  EXPECT_EQ(slider->value, 1);
  ui->PointerMove(TrackPoint(0.36f));  // follows at once, no drag threshold: 3.6 → 4
  EXPECT_EQ(slider->value, 4);
  ui->PointerMove(TrackPoint(0.38f));  // still 4: no new event
  ui->PointerMove(TrackPoint(1.4f));   // past the end: clamped
  EXPECT_EQ(slider->value, 10);
  // The last move was at 1.4, so the 7 can only come from the release, which applies its own
  // position too.
  ui->PointerUp(TrackPoint(0.7f));
  EXPECT_EQ(slider->value, 7);
  // Five pointer events give four changes, because 3.8 rounds to the 4 that was already set.
  EXPECT_EQ(changes, (std::vector<float>{1, 4, 10, 7}));

  // The value 7 of 10 becomes the fill's right anchor. With no size of its own, the fill is then
  // 0.7 of the 1000-pixel track.
  EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.7f);
  EXPECT_FLOAT_EQ(slider->fillRect->WorldRect().w, 700);
  EXPECT_FLOAT_EQ(slider->handleRect->WorldRect().center().x, 40 + 700);
}

TEST_F(UiSlider, ScriptValuesAreClampedAndANonInteractableSliderIgnoresTheFinger) {
  // Scripts get the same treatment as the finger: 12.6 is clamped to 10 and 3.4 is rounded to 3.
  slider->SetValue(12.6f);
  EXPECT_EQ(slider->value, 10);
  slider->SetValue(3.4f);
  EXPECT_EQ(slider->value, 3);
  // The value becomes 5, yet the list still holds only the two notified changes.
  slider->SetValueWithoutNotify(5);
  EXPECT_EQ(changes, (std::vector<float>{10, 3}));

  slider->interactable = false;
  // If the drag were accepted, the value would end at 9.
  Drag(TrackPoint(0.1f), TrackPoint(0.9f));
  EXPECT_EQ(slider->value, 5);
}

// ---- toggle ----------------------------------------------------------------------------------

TEST_F(UiWidgets, ToggleFlipsOnClickAndAGroupKeepsOneOn) {
  auto* groupObj = Node("Group", nullptr, Stretch());
  auto* group = groupObj->AddComponent<ToggleGroup>();
  // Makes a 100 by 100 toggle at the given offset from the centre, with a checkmark stretched over
  // it. It leaves the group unset, so the first part of the test can see an ungrouped toggle.
  auto makeToggle = [&](const char* name, float x) {
    SceneObject* o = Node(name, groupObj, At({x, 0}, {100, 100}));
    o->AddComponent<UiImage>();
    auto* t = o->AddComponent<Toggle>();
    t->graphic = Add<UiImage>("Checkmark", o, Stretch());
    return t;
  };
  Toggle* a = makeToggle("A", -200);
  std::vector<bool> aChanges;
  a->onValueChanged.Subscribe(this, [&](bool on) { aChanges.push_back(on); });

  Tap(CenterOf(a->gameObject()));
  Tap(CenterOf(a->gameObject()));
  EXPECT_EQ(aChanges, (std::vector<bool>{true, false}));  // no group yet: it switches off

  Toggle* b = makeToggle("B", 200);
  a->group = group;
  b->group = group;
  for (Toggle* t : {a, b}) {  // joined while enabled: re-enable to register
    t->SetEnabled(false);
    t->SetEnabled(true);
  }
  // Drops the two ungrouped changes. Toggle a is off again at this point, so the next tap turns it
  // on.
  aChanges.clear();
  Tap(CenterOf(a->gameObject()));
  Tap(CenterOf(b->gameObject()));
  EXPECT_FALSE(a->isOn);
  EXPECT_TRUE(b->isOn);
  // The false comes from the tap on b: the group switches a off, and a still reports it to its own
  // listeners.
  EXPECT_EQ(aChanges, (std::vector<bool>{true, false}));
  Tap(CenterOf(b->gameObject()));  // switching off is not allowed in the group
  EXPECT_TRUE(b->isOn);
  EXPECT_EQ(group->ActiveToggle(), b);

  // Only the checkmark of the toggle that is on is drawn visibly.
  UiDrawList list;
  ui->BuildDrawList(list);
  std::vector<float> alphas;
  for (const auto& q : list.quads) alphas.push_back(q.color.a);
  // Quads arrive parent before child and in creation order. The checkmark of the toggle that is
  // off still produces a quad, with alpha 0.
  EXPECT_EQ(alphas, (std::vector<float>{1, 0, 1, 1}));  // A, A's check, B, B's check
}

// ---- input field -----------------------------------------------------------------------------

class UiInputField : public UiFixture {
 protected:
  // Records three streams: each text change, each finished edit, and each time the UI system
  // starts or stops wanting text input. The tests compare whole lists, so a surplus event fails as
  // surely as a missing one.
  UiInputField() {
    field = Add<InputField>("Name", nullptr, At({0, 200}, {600, 100}));
    field->gameObject()->AddComponent<UiImage>();
    field->textComponent = Add<Text>("Text", field->gameObject(), Stretch());
    field->placeholder = Add<Text>("Placeholder", field->gameObject(), Stretch());
    field->characterLimit = 5;
    field->onValueChanged.Subscribe(this, [this](const std::string& s) { values.push_back(s); });
    field->onEndEdit.Subscribe(this, [this](const std::string& s) { ended.push_back(s); });
    ui->onTextInputWanted.Subscribe(this, [this](bool on) { keyboard.push_back(on); });
  }
  InputField* field = nullptr;
  std::vector<std::string> values, ended;
  std::vector<bool> keyboard;
};

// Text goes to the UI system, never straight to the field, so focus decides whether it arrives.
TEST_F(UiInputField, TypingIntoTheFocusedFieldHonoursTheCharacterLimit) {
  ui->TextInput("x");  // not focused yet: ignored
  Tap(CenterOf(field->gameObject()));
  EXPECT_TRUE(field->isFocused());
  EXPECT_EQ(keyboard, (std::vector<bool>{true}));

  ui->TextInput("ab");
  ui->TextInput("\n\t");    // control characters are dropped, no event
  ui->TextInput("c\xff");   // a malformed byte is dropped
  ui->TextInput("我们好");  // counted in characters: only two fit
  ui->TextInput("!");       // full
  EXPECT_EQ(field->text, "abc我们");
  ui->Backspace();  // one character, all three bytes
  EXPECT_EQ(field->text, "abc我");
  // Six edits were sent to the focused field but only four changed the text; the control
  // characters and the input to the full field raise no event.
  EXPECT_EQ(values, (std::vector<std::string>{"ab", "abc", "abc我们", "abc我"}));

  UiDrawList list;
  // Once a draw list has been built, the text component has to show the field's text and the
  // placeholder has to be invisible.
  ui->BuildDrawList(list);
  EXPECT_EQ(field->textComponent->text, "abc我");
  EXPECT_EQ(field->placeholder->shownAlpha(), 0);

  // The field covers canvas x 240 to 840 and y 1110 to 1210, so (10, 10) is well outside it.
  Tap(Screen({10, 10}));  // a press elsewhere ends the edit
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"abc我"}));
  EXPECT_EQ(keyboard, (std::vector<bool>{true, false}));
  ui->TextInput("z");
  EXPECT_EQ(field->text, "abc我");
}

TEST_F(UiInputField, SubmitEndsTheEditAndScriptTextIsCutToTheLimit) {
  Tap(CenterOf(field->gameObject()));
  ui->TextInput("hi");
  ui->Submit();
  EXPECT_EQ(ended, (std::vector<std::string>{"hi"}));
  EXPECT_FALSE(field->isFocused());

  // The limit holds without typing or focus too: of eight characters the first five stay.
  field->SetText("abcdefgh");
  EXPECT_EQ(field->text, "abcde");
  field->interactable = false;
  Tap(CenterOf(field->gameObject()));
  EXPECT_FALSE(field->isFocused());
}

TEST_F(UiInputField, DeactivatingTheFocusedFieldEndsTheEditAndStopsTextInput) {
  Tap(CenterOf(field->gameObject()));
  ui->TextInput("ok");
  field->gameObject()->SetActive(false);
  // Checked before the tick, so deactivating must end the edit at once. The text input request is
  // only checked after a tick.
  EXPECT_EQ(ended, (std::vector<std::string>{"ok"}));
  world.Tick(1.0 / 60);
  EXPECT_EQ(keyboard, (std::vector<bool>{true, false}));
  ui->TextInput("more");
  EXPECT_EQ(field->text, "ok");
}

// ---- scroll view -----------------------------------------------------------------------------

class UiScroll : public UiFixture {
 protected:
  // Inertia and vertical scrolling are off, so the content rests exactly where the drag left it
  // and most tests need no ticks.
  UiScroll() {
    // A 500 × 500 viewport over content three times as wide, starting at its left edge.
    scroll = Add<ScrollRect>("Scroll", nullptr, At({0, 0}, {500, 500}));
    scroll->gameObject()->AddComponent<UiImage>();
    SceneObject* view = Node("Viewport", scroll->gameObject(), Stretch());
    view->AddComponent<RectMask>();
    scroll->viewport = view->GetComponent<RectTransform>();
    // Anchor and pivot are both on the left edge, so anchoredPosition.x is 0 at the start and
    // -1000 at the far end, which is the content's 1500 less the viewport's 500.
    scroll->content = Node("Content", view, {Vec2{0, 0}, Vec2{0, 1}, Vec2{0, 0.5f}, Vec2{0.f}, Vec2{1500, 0}})
                          ->GetComponent<RectTransform>();
    scroll->vertical = false;
    scroll->inertia = false;
    // Covers content x 150 to 350, so at the start it lies in the middle of the viewport. Drags
    // that begin at the scroll view's centre therefore begin on this button too.
    item = Add<UiImage>("Item", scroll->content->gameObject(),
                        {Vec2{0, 0.5f}, Vec2{0, 0.5f}, Vec2{0.5f}, Vec2{250, 0}, Vec2{200, 200}});
    itemButton = item->gameObject()->AddComponent<Button>();
    itemButton->onClick.Subscribe(this, [this] { ++clicks; });
    scroll->onBeginDrag.Subscribe(this, [this](const PointerEventData&) { log.push_back("begin"); });
    scroll->onEndDrag.Subscribe(this, [this](const PointerEventData&) { log.push_back("end"); });
  }
  ScrollRect* scroll = nullptr;
  UiImage* item = nullptr;
  Button* itemButton = nullptr;
  int clicks = 0;
  std::vector<std::string> log;
};

TEST_F(UiScroll, DraggingMovesTheContentAndTheHorizontalPosition) {
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
  std::vector<float> positions;
  scroll->onValueChanged.Subscribe(this, [&](Vec2 n) { positions.push_back(n.x); });

  const Vec2 start = CenterOf(scroll->gameObject());
  ui->PointerDown(start);
  ui->PointerMove(start + Vec2{-5, 0});  // under the drag threshold: nothing yet
  EXPECT_TRUE(log.empty());
  ui->PointerMove(start + Vec2{-250, 40});  // vertical motion is ignored
  EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
  EXPECT_TRUE(scroll->IsDragging());
  // The release moves the content as well: it ends at the full -500, including the first 5 pixels
  // that were held back by the threshold.
  ui->PointerUp(start + Vec2{-500, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "end"}));
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.5f);  // 500 of the 1000 that can scroll
  EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.x, -500);
  EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.y, 0);
  ASSERT_FALSE(positions.empty());
  EXPECT_FLOAT_EQ(positions.back(), 0.5f);
}

TEST_F(UiScroll, MovementIsClampedAtBothEnds) {
  const Vec2 start = CenterOf(scroll->gameObject());
  // Both drags go further than the 1000 units that can scroll: the first asks for -2000 and stops
  // at -1000, the second asks for 2000 and stops at 0.
  Drag(start, start + Vec2{-2000, 0});
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1);
  EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.x, -1000);
  Drag(start, start + Vec2{3000, 0});
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);

  scroll->SetHorizontalNormalizedPosition(0.25f);
  EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.x, -250);
}

TEST_F(UiScroll, AScrollThatStartsOnAButtonDoesNotClickIt) {
  const Vec2 onItem = CenterOf(item->gameObject());
  // Shows that the button can be clicked, so the unchanged count after the drag means something.
  Tap(onItem);
  EXPECT_EQ(clicks, 1);
  // The content follows the finger, so the release still happens over the button. Only the drag
  // having taken over the press keeps it from clicking.
  Drag(onItem, onItem + Vec2{-60, 0});
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(itemButton->IsPressed());
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "end"}));
  EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.x, -60);
}

TEST_F(UiScroll, InertiaGlidesOnAfterReleaseAndSlowsDown) {
  scroll->inertia = true;
  const Vec2 start = CenterOf(scroll->gameObject());
  ui->PointerDown(start);
  // A tick follows each move, so the movement has a duration to take a speed from: 20 pixels per
  // 1/60 second is 1200 pixels per second to the left.
  for (int i = 1; i <= 6; ++i) {
    ui->PointerMove(start + Vec2{-20.f * i, 0});
    world.Tick(1.0 / 60);
  }
  ui->PointerUp(start + Vec2{-120, 0});
  const float released = scroll->content->anchoredPosition.x;
  world.Tick(1.0 / 60);
  const float v1 = scroll->velocity().x;
  world.Tick(1.0 / 60);
  EXPECT_LT(scroll->content->anchoredPosition.x, released);  // still moving left
  EXPECT_LT(v1, 0);
  EXPECT_GT(scroll->velocity().x, v1);  // slowing
  // Ten more seconds. The velocity must reach exactly zero rather than keep shrinking, and the
  // glide must not leave the content outside its range.
  for (int i = 0; i < 600; ++i) world.Tick(1.0 / 60);
  EXPECT_EQ(scroll->velocity(), Vec2{0.f});
  EXPECT_GE(scroll->horizontalNormalizedPosition(), 0);
  EXPECT_LE(scroll->horizontalNormalizedPosition(), 1);
}

}  // namespace
