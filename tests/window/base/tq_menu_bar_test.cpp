/*
 * Tests for TQMenuBar, a row of TQMenuButtons that each own a wxMenu and have normal, activate and
 * hover faces. MakeBar fills a 400 x 30 bar with the four buttons in kButtons, each menu holding
 * two items and a submenu. Counters for menus, faces and the bar's background let TearDown check
 * that every one is deleted exactly once. Layout tests read positions directly. Interaction tests
 * use a TimerScript instead, because the test's code may sit inside a menu meanwhile. Each step
 * waits for its condition on timer ticks and then sends pointer or key input. OnlyOpen and
 * AllClosed describe the expected menu and button states.
 */
#include <gtk/gtk.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <wx/evtloop.h>
#include <wx/uiaction.h>

#include "face_hover_util.h"
#include "gui_probe.h"
#include "pointer.h"
#include "timer_script.h"
#include "trevanto_test.h"
#include "window/base/tq_menu_bar.h"

namespace {
// The faces' colours: the normal face, the overlay shown while a button's menu is open, and the
// hover overlay.
const wxColour kNormal(0, 160, 0);
const wxColour kHover(255, 200, 0);
const wxColour kActivate(200, 0, 0);

// A menu that counts its deletions.
class CountedMenu : public wxMenu {
 public:
  explicit CountedMenu(int* deletions) : deletions_(deletions) {}
  // TearDown expects menus_deleted_ to equal menus_made_, so the bar or its buttons must delete
  // every menu given to them. The plain submenus are not counted.
  ~CountedMenu() override { ++*deletions_; }

 private:
  int* deletions_;
};

// Each button's menu uses item ids first_item and first_item + 1, a submenu item at first_item +
// 2, and first_item + 9 inside that submenu. For example, File's ids are 1010, 1011, 1012 and
// 1019.
struct ButtonSpec {
  int id;
  wxSize size;
  int first_item;
};
// The widths of the tool bar's four buttons, heights differing so that the
// best height shows which button it comes from.
const ButtonSpec kButtons[] = {
    {101, wxSize(40, 21), 1010}, {128, wxSize(40, 21), 1280},
    {133, wxSize(72, 23), 1330}, {135, wxSize(44, 19), 1350}};

// Ready once `condition` (if any) has held for a number of timer ticks in a
// row: long enough for a wrong cancel or switch to show.
TimerScript::Ready Settled(std::function<bool()> condition, int ticks = 12) {
  // The counter is held through a shared_ptr so that every copy of the returned lambda shares it.
  // A false condition resets it, and the step becomes ready on the 13th tick in a row with the
  // default of 12. With no condition, it only counts ticks.
  std::shared_ptr<int> held = std::make_shared<int>(0);
  return [=] {
    if (condition && !condition()) {
      *held = 0;
      return false;
    }
    return ++*held > ticks;
  };
}

class TQMenuBarTest : public TrevantoTest {
 protected:
  void SetUp() override {
    frame_ = new KitFrame(NULL, wxSize(400, 200));
    frame_->panel()->Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
      chosen_.push_back(event.GetId());
    });
  }
  void TearDown() override {
    frame_->Destroy();
    PumpUntil([] { return wxTopLevelWindows.empty(); });
    // Only MakeBar sets bar_ and uses the counted background, so that background must be deleted
    // exactly once when a bar was made and never otherwise.
    EXPECT_EQ(bar_background_deleted_, bar_ ? 1 : 0);
    EXPECT_EQ(menus_deleted_, menus_made_);
    EXPECT_EQ(faces_deleted_, faces_made_);
    TrevantoTest::TearDown();
  }

  // Normal faces have a 2-pixel ring; hover and activate faces are overlays. Each face is counted
  // when made and when deleted.
  wxBitmap* Face(int w, int h, const wxColour& colour, bool overlay) {
    ++faces_made_;
    return new CountedBitmap(overlay ? OverlayImage(w, h, colour, 8)
                                     : FaceImage(w, h, colour, 2),
                             &faces_deleted_);
  }
  TQMenuBar* MakeBar() {
    bar_ = new TQMenuBar(new CountedBitmap(PatternImage(16, 12), &bar_background_deleted_),
                         frame_->panel(), wxID_ANY);
    for (const ButtonSpec& b : kButtons) {
      CountedMenu* menu = new CountedMenu(&menus_deleted_);
      ++menus_made_;
      menu->Append(b.first_item, "First");
      menu->Append(b.first_item + 1, "Second");
      wxMenu* more = new wxMenu;
      more->Append(b.first_item + 9, "Inner");
      menu->Append(b.first_item + 2, "More", more);
      const int w = b.size.x, h = b.size.y;
      // The faces are passed as normal, activate, hover, in that order.
      bar_->TQAppendMenuButton(b.id, menu, Face(w, h, kNormal, false),
                               Face(w, h, kActivate, true), Face(w, h, kHover, true), NULL);
    }
    // The best size is read before the bar gets its own size: an initial
    // size would also be its minimum.
    best_ = bar_->GetBestSize();
    // The bar is placed at (0, 0) at 400 x 30; LayoutAndBestSize derives its expected button
    // positions from this height.
    bar_->SetSize(0, 0, 400, 30);
    // The scripts point at the buttons on the screen.
    std::vector<std::function<bool()>> painted;
    // Each button gets its own paint watch, and PumpUntil waits until all of them have fired.
    for (TQMenuButton* b : bar_->buttons()) painted.push_back(PaintWatch(b));
    EXPECT_TRUE(PumpUntil([&] {
      for (const std::function<bool()>& p : painted)
        if (!p()) return false;
      return true;
    }));
    return bar_;
  }
  TQMenuButton* Button(int index) { return bar_->buttons()[index]; }
  wxPoint Centre(int index) {
    TQMenuButton* b = Button(index);
    // Centre returns screen coordinates, because the Pointer helpers move the real pointer on the
    // screen.
    return b->ClientToScreen(wxPoint(b->GetSize().x / 2, b->GetSize().y / 2));
  }
  // OnlyOpen requires exactly the menu at index to be shown, with its button in state 2 and
  // hover_tracking 0. AllClosed requires no menu shown, no button in state 2, and hover tracking
  // back at 1 on every button.
  bool OnlyOpen(int index) {
    for (size_t i = 0; i < bar_->buttons().size(); ++i) {
      const bool open = MenuShown(Button(i)->menu());
      if (open != (static_cast<int>(i) == index)) return false;
    }
    return Button(index)->state() == 2 && Button(index)->hover_tracking() == 0;
  }
  bool AllClosed() {
    for (TQMenuButton* b : bar_->buttons())
      if (MenuShown(b->menu()) || b->state() == 2 || b->hover_tracking() != 1) return false;
    return true;
  }
  // Closes whatever menu is open, so that a failed script cannot hang.
  void Rescue() {
    // Called by each script on failure and again after it finishes, so that a menu left open by a
    // broken step does not block the next test.
    for (TQMenuButton* b : bar_->buttons()) CancelPopupMenu(b->menu());
  }
  // Runs `script` to its end; the test's code may sit in a menu meanwhile.
  void RunScript(TimerScript& script) {
    script.Run();
    // Menus hold the pointer for a long time, so the wait is allowed up to 30 seconds.
    ASSERT_TRUE(PumpUntil([&] { return script.finished(); }, 30000));
    EXPECT_EQ(script.failed_step(), "");
    Rescue();
    EXPECT_TRUE(PumpUntil([&] { return AllClosed(); }));
  }
  void Move(const wxPoint& screen) { Pointer::SendMove(screen); }
  bool PointerAt(const wxPoint& screen) { return Pointer::IsAt(screen); }

  KitFrame* frame_ = NULL;
  TQMenuBar* bar_ = NULL;
  int bar_background_deleted_ = 0;
  int menus_made_ = 0, menus_deleted_ = 0;
  int faces_made_ = 0, faces_deleted_ = 0;
  std::vector<int> chosen_;
  wxUIActionSimulator sim_;
  // Script actions only record their findings in these flags; the test checks them after RunScript
  // returns.
  bool activate_seen_ = false;
  bool kept_open_ = false;
  bool activate_off_button_ = false;
  wxSize best_;
};

TEST_F(TQMenuBarTest, LayoutAndBestSize) {
  MakeBar();
  // The expected best width, 231, is margin 10 + 40 + 5 + 40 + 5 + 72 + 5 + 44 + margin 10. The
  // expected best height, 19, is the last button's height, not the tallest button's 23.
  EXPECT_EQ(best_, wxSize(231, 19));
  const int xs[] = {10, 55, 100, 177};
  const int ys[] = {4, 4, 3, 5};  // (30 - height) / 2
  // Each x adds the previous width and a gap of 5: 10, 10 + 40 + 5 = 55, 55 + 40 + 5 = 100, and
  // 100 + 72 + 5 = 177.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Button(i)->GetPosition(), wxPoint(xs[i], ys[i])) << i;
    EXPECT_EQ(Button(i)->GetSize(), kButtons[i].size) << i;
  }
  // A size change lays the row out again.
  bar_->SetSize(400, 40);
  // At height 40 the first button moves to (40 - 21) / 2 = 9, and the third to (40 - 23) / 2 = 8.
  EXPECT_TRUE(PumpUntil([&] { return Button(0)->GetPosition().y == 9; }));
  EXPECT_EQ(Button(2)->GetPosition(), wxPoint(100, 8));
}

TEST_F(TQMenuBarTest, EmptyBarAndCustomMargins) {
  // This bar uses an outer margin of 7 and a gap of 3 in place of the defaults. Its plain
  // background bitmap is not counted.
  TQMenuBar* empty = new TQMenuBar(new wxBitmap(PatternImage(4, 4)), frame_->panel(),
                                   wxID_ANY, wxDefaultPosition, wxDefaultSize, 7, 3);
  EXPECT_EQ(empty->GetBestSize(), wxSize(7, 0));
  CountedMenu* menu = new CountedMenu(&menus_deleted_);
  ++menus_made_;
  empty->TQAppendMenuButton(7, menu, Face(20, 10, kNormal, false), NULL, NULL);
  empty->TQAppendMenuButton(8, NULL, Face(30, 12, kNormal, false), NULL, NULL);
  // The second button has no menu. Its position (30, 9) comes from 7 + 20 + 3 for x and (30 - 12)
  // / 2 for y.
  EXPECT_EQ(empty->GetBestSize(), wxSize(7 + 20 + 3 + 30 + 7, 12));
  empty->SetSize(0, 40, 100, 30);
  EXPECT_EQ(empty->buttons()[1]->GetPosition(), wxPoint(30, 9));
}

TEST_F(TQMenuBarTest, CreateReportsMissingBackground) {
  struct Case {
    const char* name;
    wxBitmap* background;
    const char* report;
  } cases[] = {
      {"no background", NULL, "TQMenuBar::Create():background != NULL failed"},
      {"background without data", new wxBitmap(), "TQMenuBar::Create():background->IsOk() failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each bad background must give exactly its one report, and the bar can still be destroyed.
    TQMenuBar* bar = new TQMenuBar(c.background, frame_->panel(), wxID_ANY);
    EXPECT_EQ(AssertRecorder::Take(), std::vector<std::string>{c.report});
    bar->Destroy();
  }
}

TEST_F(TQMenuBarTest, ButtonsGoBeforeTheBackgroundTheyPaintFrom) {
  LiveWindows buttons;
  int alive_at_delete = -1;
  TQMenuBar* bar = new TQMenuBar(
      new WatchedBitmap(PatternImage(16, 12), [&] { alive_at_delete = buttons.count(); }),
      frame_->panel(), wxID_ANY);
  for (int i = 0; i < 3; ++i) {
    const ButtonSpec& b = kButtons[i];
    CountedMenu* menu = new CountedMenu(&menus_deleted_);
    ++menus_made_;
    menu->Append(b.first_item, "First");
    bar->TQAppendMenuButton(b.id, menu, Face(b.size.x, b.size.y, kNormal, false),
                            Face(b.size.x, b.size.y, kActivate, true),
                            Face(b.size.x, b.size.y, kHover, true), NULL);
  }
  for (TQMenuButton* button : bar->buttons()) buttons.Watch(button);
  ASSERT_EQ(buttons.count(), 3);
  bar->Destroy();
  // Destruction is deferred, so the test pumps until the background's callback has run.
  ASSERT_TRUE(PumpUntil([&] { return alive_at_delete >= 0; }, 2000));
  EXPECT_EQ(alive_at_delete, 0);
  EXPECT_EQ(buttons.count(), 0);
}

TEST_F(TQMenuBarTest, HoverSwitchesMenusAndItemReachesParent) {
  MakeBar();
  TimerScript script([this] { Rescue(); });
  const wxPoint file = Centre(0), edit = Centre(1);
  script.Add("pointer on File", nullptr, [=] { Move(file); });
  script.Add("press File", [=] { return PointerAt(file) && Pointer::MayPress(); }, [=] { Pointer::SendClick(); });
  // The point (12, 3) from File's centre is still on File, so the move must not close or switch
  // its menu.
  script.Add("File open", [=] { return OnlyOpen(0); },
             [=] { Move(file + wxPoint(12, 3)); });
  // Moving within the open menu's own button changes nothing.
  script.Add("moved within File", [=] { return PointerAt(file + wxPoint(12, 3)); }, nullptr);
  script.Add("File still open", Settled([=] { return OnlyOpen(0); }),
             [=] {
               // Sampling happens only after the menu has been open for 12 ticks in a row. (20,
               // 10) is near the centre of File's 40 x 21 face.
               activate_seen_ = SameColour(ScreenPixel(Button(0), wxPoint(20, 10)), kActivate, kScreenTolerance);
               Move(edit);
             });
  // Hovering a neighbour while a menu is open switches menus; moving back to File switches again.
  script.Add("Edit open", [=] { return OnlyOpen(1); }, [=] { Move(file); });
  script.Add("File open again", [=] { return OnlyOpen(0); },
             [=] { Move(MenuItemCentre(Button(0)->menu(), 1011)); });
  script.Add("pointer on item", [=] {
               return PointerAt(MenuItemCentre(Button(0)->menu(), 1011)) && OnlyOpen(0);
             },
             [=] {
               // The pointer has left the button: its face stays activate.
               activate_off_button_ =
                   SameColour(ScreenPixel(Button(0), wxPoint(20, 10)), kActivate, kScreenTolerance);
               // Item 1011 is File's "Second". The click must send it to the panel and close every
               // menu.
               Pointer::SendClick();
             });
  script.Add("menu closed", [=] { return AllClosed(); }, nullptr);
  RunScript(script);
  EXPECT_TRUE(activate_seen_) << "the open menu's button shows its activate face";
  EXPECT_TRUE(activate_off_button_);
  EXPECT_EQ(chosen_, std::vector<int>{1011});
  // After a choice, no press is left pending, and the bar's current id stays on File (101).
  EXPECT_EQ(bar_->press_state(), 0);
  EXPECT_EQ(bar_->current_id(), 101);
  for (TQMenuButton* b : bar_->buttons()) EXPECT_EQ(b->state(), 0) << b->GetId();
}

TEST_F(TQMenuBarTest, PointerOverNoButtonKeepsMenuOpen) {
  MakeBar();
  TimerScript script([this] { Rescue(); });
  const wxPoint file = Centre(0);
  // Between two buttons, then on the bar beyond the last one.
  const wxPoint gap = Button(1)->ClientToScreen(wxPoint(-3, 10));
  const wxPoint beyond = bar_->ClientToScreen(wxPoint(300, 10));
  script.Add("pointer on File", nullptr, [=] { Move(file); });
  script.Add("press File", [=] { return PointerAt(file) && Pointer::MayPress(); }, [=] { Pointer::SendClick(); });
  script.Add("File open", [=] { return OnlyOpen(0); }, [=] { Move(gap); });
  script.Add("in the gap", [=] { return PointerAt(gap); }, [=] { Move(beyond); });
  script.Add("beyond", [=] { return PointerAt(beyond); }, nullptr);
  script.Add("still open", Settled(nullptr),
             [=] { kept_open_ = OnlyOpen(0) && bar_->next_id() == -1; });
  script.Add("close by Escape", nullptr, [=] { sim_.Char(WXK_ESCAPE); });
  script.Add("closed", [=] { return AllClosed(); }, nullptr);
  RunScript(script);
  EXPECT_TRUE(kept_open_);
  EXPECT_TRUE(chosen_.empty());
  EXPECT_EQ(bar_->press_state(), 0);
}

// A command may open a dialog before the menu call returns; pointer moves
// over the bar meanwhile must not open another menu afterwards.
TEST_F(TQMenuBarTest, CommandWithModalLoopIsNotTakenForMenuMoves) {
  MakeBar();
  const wxPoint file = Centre(0), edit = Centre(1);
  bool loop_ran = false;
  // This handler is bound only to id 1010 and calls Skip, so chosen_ still records the choice.
  // While the nested loop runs, the pointer moves to Edit.
  frame_->panel()->Bind(wxEVT_MENU, [&](wxCommandEvent& event) {
    event.Skip();
    Pointer::SendMove(edit);
    wxGUIEventLoop loop;  // stands for a modal dialog's loop
    wxTimer quit;
    quit.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      // The loop ends only once the pointer has reached Edit, so the move is sure to happen inside
      // the command.
      if (Pointer::IsAt(edit)) loop.Exit();
    });
    quit.Start(200);
    loop.Run();
    loop_ran = true;
  }, 1010);
  TimerScript script([this] { Rescue(); });
  script.Add("pointer on File", nullptr, [=] { Move(file); });
  script.Add("press File", [=] { return PointerAt(file) && Pointer::MayPress(); }, [=] { Pointer::SendClick(); });
  script.Add("File open", [=] { return OnlyOpen(0); },
             [=] { Move(MenuItemCentre(Button(0)->menu(), 1010)); });
  script.Add("on item", [=] {
               return PointerAt(MenuItemCentre(Button(0)->menu(), 1010)) && OnlyOpen(0);
             },
             [=] { Pointer::SendClick(); });
  script.Add("command done", [&] { return loop_ran; }, nullptr);
  // For 15 ticks in a row nothing may be open, showing that the move made during the command did
  // not open Edit's menu.
  script.Add("nothing opens", Settled([=] { return AllClosed(); }, 15), nullptr);
  RunScript(script);
  EXPECT_EQ(chosen_, std::vector<int>{1010});
  EXPECT_EQ(bar_->current_id(), 101);
  EXPECT_EQ(bar_->press_state(), 0);
}

TEST_F(TQMenuBarTest, SwitchWhileSubmenuIsOpen) {
  MakeBar();
  TimerScript script([this] { Rescue(); });
  const wxPoint file = Centre(0), help = Centre(3);
  wxMenu* file_menu = Button(0)->menu();
  // Item 1012 is File's "More" submenu. Switching to Help must also close it.
  wxMenu* more = file_menu->FindItem(1012)->GetSubMenu();
  script.Add("pointer on File", nullptr, [=] { Move(file); });
  script.Add("press File", [=] { return PointerAt(file) && Pointer::MayPress(); }, [=] { Pointer::SendClick(); });
  script.Add("File open", [=] { return OnlyOpen(0); },
             [=] { Move(MenuItemCentre(file_menu, 1012)); });
  script.Add("submenu open", [=] { return MenuShown(more); }, [=] { Move(help); });
  script.Add("Help open", [=] { return OnlyOpen(3) && !MenuShown(more); },
             [=] { Move(MenuItemCentre(Button(3)->menu(), 1350)); });
  script.Add("on Help's item", [=] {
               return PointerAt(MenuItemCentre(Button(3)->menu(), 1350)) && OnlyOpen(3);
             },
             [=] { Pointer::SendClick(); });
  script.Add("closed", [=] { return AllClosed(); }, nullptr);
  RunScript(script);
  EXPECT_EQ(chosen_, std::vector<int>{1350});
  EXPECT_EQ(bar_->press_state(), 0);
}

// A click on the open menu's own button only closes it; Escape with the
// pointer there closes it too. Either way the next press opens a menu.
TEST_F(TQMenuBarTest, PressStateAfterClosing) {
  struct Case {
    const char* name;
    bool open_submenu;
    bool click_own_button;  // else Escape with the pointer on it
  } cases[] = {
      {"click on the open menu's own button", false, true},
      {"click on its own button while a submenu is open", true, true},
      // The pointer was last seen on the own button, but no press closed
      // the menu: none is to be swallowed.
      {"Escape with the pointer on its button", false, false},
  };
  MakeBar();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TimerScript script([this] { Rescue(); });
    const wxPoint file = Centre(0), edit = Centre(1);
    script.Add("pointer on File", nullptr, [=] { Move(file); });
    script.Add("press File", [=] { return PointerAt(file) && Pointer::MayPress(); }, [=] { Pointer::SendClick(); });
    if (c.open_submenu) {
      wxMenu* file_menu = Button(0)->menu();
      wxMenu* more = file_menu->FindItem(1012)->GetSubMenu();
      script.Add("File open", [=] { return OnlyOpen(0); },
                 [=] { Move(MenuItemCentre(file_menu, 1012)); });
      script.Add("submenu open", [=] { return MenuShown(more); }, [=] { Move(file); });
      script.Add("back on File", [=] { return PointerAt(file) && MenuShown(more); }, nullptr);
    }
    // The press and release are sent as two steps five ticks apart, so the press arrives while
    // File's menu is still open.
    script.Add("File open", Settled([=] { return OnlyOpen(0); }, 3), [=] {
      if (c.click_own_button) Pointer::SendPress(); else sim_.Char(WXK_ESCAPE);
    });
    if (c.click_own_button) script.Add("release", Settled(nullptr, 5), [=] { Pointer::SendRelease(); });
    script.Add("closed", [=] { return AllClosed(); }, nullptr);
    RunScript(script);
    PumpFor(300);  // all closed; no event marks that no menu opens again
    EXPECT_TRUE(AllClosed()) << "the closing click must not open the menu again";
    EXPECT_EQ(bar_->press_state(), 0);

    // The next press on another button opens its menu.
    TimerScript next([this] { Rescue(); });
    next.Add("pointer on Edit", nullptr, [=] { Move(edit); });
    next.Add("press Edit", [=] { return PointerAt(edit) && Pointer::MayPress(); }, [=] { Pointer::SendClick(); });
    next.Add("Edit open", [=] { return OnlyOpen(1); }, [=] { sim_.Char(WXK_ESCAPE); });
    next.Add("closed", [=] { return AllClosed(); }, nullptr);
    RunScript(next);
    PumpFor(300);  // all closed; no event marks that no menu opens again
    EXPECT_TRUE(AllClosed());
    // Escape over Edit swallows nothing either.
    EXPECT_EQ(bar_->press_state(), 0);
  }
}

// However the last menu was closed, one click on a menu button opens its
// menu: Escape leaves the pointer on the button that opened the menu, a
// click away does not, and neither may swallow the next press.
TEST_F(TQMenuBarTest, OneClickOpensAMenuHoweverTheLastOneClosed) {
  struct Case {
    const char* name;
    bool escape;  // else a click away from the bar
    int next;     // the button clicked once afterwards
  } cases[] = {
      {"Escape, then the same button", true, 1},
      {"Escape, then another button", true, 0},
      {"click elsewhere, then the same button", false, 1},
      {"click elsewhere, then another button", false, 3},
  };
  MakeBar();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const wxPoint edit = Centre(1), next = Centre(c.next);
    const wxPoint away = frame_->panel()->ClientToScreen(wxPoint(350, 150));
    int presses_before = -1, presses_at_open = -1;
    TimerScript script([this] { Rescue(); });
    script.Add("pointer on Edit", nullptr, [=] { Move(edit); });
    // presses_before and presses_at_open are captured by reference; the script finishes inside
    // RunScript, while they are still alive.
    script.Add("press Edit", [=] { return PointerAt(edit) && Pointer::MayPress(); },
               [=] { Pointer::SendClick(); });
    if (c.escape) {
      // The pointer stays on Edit while the menu is open, as after a click.
      script.Add("Edit open", Settled([=] { return OnlyOpen(1) && PointerAt(edit); }, 3),
                 [=] { sim_.Char(WXK_ESCAPE); });
    } else {
      script.Add("Edit open", [=] { return OnlyOpen(1); }, [=] { Move(away); });
      script.Add("pointer away", [=] { return PointerAt(away) && Pointer::MayPress(); },
                 [=] { Pointer::SendClick(); });
    }
    script.Add("Edit closed", [=] { return AllClosed(); }, [=] { Move(next); });
    script.Add("pointer on the next button",
               [=] { return PointerAt(next) && Pointer::MayPress(); }, [&] {
                 presses_before = Pointer::presses();
                 Pointer::SendClick();
               });
    script.Add("its menu open after one click", [=] { return OnlyOpen(c.next); }, [&] {
      presses_at_open = Pointer::presses();
      sim_.Char(WXK_ESCAPE);
    });
    script.Add("closed again", [=] { return AllClosed(); }, nullptr);
    RunScript(script);
    // The press counter must advance by exactly one between the click and the menu opening, so no
    // press was swallowed.
    EXPECT_EQ(presses_at_open - presses_before, 1) << "presses until the menu opened";
    EXPECT_TRUE(chosen_.empty());
    EXPECT_EQ(bar_->press_state(), 0);
    // The current id must follow the button that opened last.
    EXPECT_EQ(bar_->current_id(), kButtons[c.next].id);
    // A swallowed press leaves the state at 1; the next case starts clean.
    if (bar_->press_state() == 1) {
      // One click on Edit clears a pending press, so a failed case does not spoil the next one.
      Pointer::ClickAt(Centre(1));
      EXPECT_TRUE(PumpUntil([&] { return bar_->press_state() == 0 && AllClosed(); }));
    }
  }
}

TEST_F(TQMenuBarTest, ClickAwayClosesAndNextPressOpens) {
  MakeBar();
  // The same close-and-reopen sequence runs once with only File's menu open, and once with its
  // submenu also open.
  for (bool submenu : {false, true}) {
    SCOPED_TRACE(submenu ? "with a submenu open" : "menu only");
    TimerScript script([this] { Rescue(); });
    const wxPoint file = Centre(0), edit = Centre(1);
    const wxPoint away = frame_->panel()->ClientToScreen(wxPoint(350, 150));
    wxMenu* file_menu = Button(0)->menu();
    wxMenu* more = file_menu->FindItem(1012)->GetSubMenu();
    script.Add("pointer on File", nullptr, [=] { Move(file); });
    script.Add("press File", [=] { return PointerAt(file) && Pointer::MayPress(); }, [=] { Pointer::SendClick(); });
    script.Add("File open", [=] { return OnlyOpen(0); }, [=] {
      Move(submenu ? MenuItemCentre(file_menu, 1012) : away);
    });
    if (submenu)
      script.Add("submenu open", [=] { return MenuShown(more); }, [=] { Move(away); });
    script.Add("pointer away", [=] { return PointerAt(away) && Pointer::MayPress(); }, [=] { Pointer::SendClick(); });
    // The click away must close the submenu too, not just the top menu.
    script.Add("closed", [=] { return AllClosed() && !MenuShown(more); },
               [=] { Move(edit); });
    script.Add("pointer on Edit", [=] { return PointerAt(edit) && Pointer::MayPress(); }, [=] { Pointer::SendClick(); });
    script.Add("Edit open", [=] { return OnlyOpen(1); }, [=] { sim_.Char(WXK_ESCAPE); });
    script.Add("closed again", [=] { return AllClosed(); }, nullptr);
    RunScript(script);
    EXPECT_TRUE(chosen_.empty());
    // Escape over Edit leaves no press to swallow.
    EXPECT_EQ(bar_->press_state(), 0);
    PumpFor(300);  // all closed; no event marks that no menu opens again
    EXPECT_TRUE(AllClosed());
  }
}
}  // namespace
