#include "window/base/tq_menu_bar.h"

#include <wx/app.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include "window/base/kit_assert.h"

wxIMPLEMENT_DYNAMIC_CLASS(TQMenuBar, wxPanel);

wxBEGIN_EVENT_TABLE(TQMenuBar, wxCustomBackgroundWindow<wxPanel>)
  EVT_SIZE(TQMenuBar::OnSize)
wxEND_EVENT_TABLE()

MenuPointerWatch* TQMenuBar::hook_ = NULL;
TQMenuBar* TQMenuBar::menu_bar_ = NULL;
int TQMenuBar::current_id_ = -1;
int TQMenuBar::next_id_ = -1;

TQMenuBar::TQMenuBar()
    : background_(NULL), press_state_(0), margin_(10), spacing_(5) {}

TQMenuBar::TQMenuBar(wxBitmap* background, wxWindow* parent, int id,
                     const wxPoint& pos, const wxSize& size, int margin,
                     int spacing)
    : background_(background),
      press_state_(0),
      margin_(margin),
      spacing_(spacing) {
  Create(parent, id, pos, size);
}

TQMenuBar::~TQMenuBar() {
  if (menu_bar_ == this) menu_bar_ = NULL;
  // The buttons paint from this background until they are gone: destroy
  // them before it, not after, in the base destructor.
  buttons_.clear();
  DestroyChildren();
  delete background_;
  background_ = NULL;
}

bool TQMenuBar::Create(wxWindow* parent, int id, const wxPoint& pos,
                       const wxSize& size) {
  if (!wxPanel::Create(parent, id, pos, size, wxTAB_TRAVERSAL | wxBORDER_NONE,
                       "panel"))
    return false;
  TQ_KIT_CHECK_TEXT(background_ != NULL, "TQMenuBar::Create()", "background != NULL");
  if (background_ == NULL) return true;
  TQ_KIT_CHECK_TEXT(background_->IsOk(), "TQMenuBar::Create()", "background->IsOk()");
  if (background_->IsOk()) SetBackgroundBitmap(*background_);
  return true;
}

void TQMenuBar::TQAppendMenuButton(int id, wxMenu* menu, wxBitmap* normal,
                                   wxBitmap* activate, wxBitmap* hover,
                                   wxBitmap* disabled) {
  TQMenuButton* button = new TQMenuButton(menu, background_, normal, activate,
                                          this, id, wxDefaultPosition, hover,
                                          disabled);
  buttons_.push_back(button);
  Bind(wxEVT_COMMAND_BUTTON_CLICKED, &TQMenuBar::OnPress, this, id);
  TQLayoutControl();
  // The sizer holding the bar must see its new width.
  InvalidateBestSize();
}

void TQMenuBar::TQLayoutControl() {
  int x = margin_;
  const int height = GetSize().GetHeight();
  for (TQMenuButton* button : buttons_) {
    const wxSize size = button->GetSize();
    // Integer division truncates toward zero, also for a button taller than
    // the bar.
    const int y = (height - size.GetHeight()) / 2;
    button->SetSize(x, y, -1, -1, wxSIZE_USE_EXISTING);
    x += size.GetWidth() + spacing_;
  }
}

wxSize TQMenuBar::DoGetBestSize() const {
  if (buttons_.empty()) return wxSize(margin_, 0);
  int width = 2 * margin_;
  for (TQMenuButton* button : buttons_) width += button->GetSize().GetWidth();
  width += (static_cast<int>(buttons_.size()) - 1) * spacing_;
  return wxSize(width, buttons_.back()->GetSize().GetHeight());
}

void TQMenuBar::OnSize(wxSizeEvent& event) {
  TQLayoutControl();
  event.Skip();
}

void TQMenuBar::OnPress(wxCommandEvent& event) {
  if (press_state_ == 0) TrackPopupMenu(event.GetId());
  InverseState();
}

void TQMenuBar::InverseState() { press_state_ = press_state_ == 0 ? 1 : 0; }

void TQMenuBar::TrackPopupMenu(int id) {
  TQMenuButton* button = NULL;
  bool closed_by_press_on_button = false;
  // Here the chosen item's command comes while the menu call still runs,
  // and a dialog it opens would keep the button's activate face behind it
  // until the dialog ends. It is held and sent on once the menu is done.
  chosen_.reset();
  Bind(wxEVT_MENU, &TQMenuBar::OnMenuChosen, this);
  while (id >= 0) {
    menu_bar_ = this;
    current_id_ = id;
    button = wxDynamicCast(FindWindow(id), TQMenuButton);
    TQ_KIT_CHECK_TEXT(button != NULL, "TQMenuBar::TrackPopupMenu()", "button != NULL");
    if (button == NULL) break;
    button->hover_tracking_ = 0;
    button->state_ = 2;
    button->Refresh(true, NULL);
    button->Update();

    MenuPointerWatch watch(&TQMenuBar::PointerHookProc);
    hook_ = &watch;
    hook_->Install(button->menu_);
    const wxPoint pos = button->GetPosition();
    PopupMenu(button->menu_, pos.x, pos.y + button->GetSize().GetHeight() + 1);
    // The watch has taken its last sample as the menu closed.
    wxPoint press;
    const bool pressed = hook_->LastPress(&press);
    closed_by_press_on_button = pressed && PointerTest(press) == id;
    hook_->Remove();
    hook_ = NULL;
    // Only a press on the open menu's own button is followed by a press for
    // the press state to swallow. Escape, or an item chosen by key, leaves
    // the pointer where it was, often still on that button, and no press
    // comes: the next one must open a menu.
    if (next_id_ == -2 && !closed_by_press_on_button) next_id_ = -1;
    // A chosen item closes the menu for good, wherever the pointer is.
    if (chosen_) next_id_ = -1;

    button->hover_tracking_ = 1;
    button->state_ = 0;
    button->Refresh(true, NULL);
    button->Update();
    id = next_id_;
  }
  if (id == -1) InverseState();
  // GTK kept the press that closed the menu on its own button from that
  // button; deliver it now, after this press is done, as the press the
  // press state expects (it is swallowed, so the click only closes).
  if (id == -2 && closed_by_press_on_button && button != NULL) {
    wxMouseEvent* down = new wxMouseEvent(wxEVT_LEFT_DOWN);
    down->SetEventObject(button);
    down->SetId(button->GetId());
    down->SetPosition(button->ScreenToClient(wxGetMousePosition()));
    down->SetLeftDown(true);
    button->GetEventHandler()->QueueEvent(down);
  }
  Unbind(wxEVT_MENU, &TQMenuBar::OnMenuChosen, this);
  // Runs after this press is done; it goes with the bar should the bar be
  // destroyed first.
  if (chosen_) {
    std::shared_ptr<wxEvent> command(chosen_.release());
    CallAfter([this, command] { SendChosen(*command); });
  }
}

void TQMenuBar::OnMenuChosen(wxCommandEvent& event) { chosen_.reset(event.Clone()); }

void TQMenuBar::SendChosen(wxEvent& command) {
  // A window closed meanwhile is destroyed at the next idle time: nothing
  // may run on it, nor open a dialog over it, until then.
  if (wxTheApp->IsScheduledForDestruction(wxGetTopLevelParent(this))) return;
  // On from the bar, as the menu sent it.
  ProcessWindowEvent(command);
}

void TQMenuBar::PointerHookProc(const wxPoint& screenPoint) {
  if (menu_bar_ != NULL) menu_bar_->TrackPopupMenuProc(screenPoint);
}

void TQMenuBar::TrackPopupMenuProc(const wxPoint& screenPoint) {
  const int id = PointerTest(screenPoint);
  if (id == -1) {
    next_id_ = -1;
  } else if (id == current_id_) {
    next_id_ = -2;
  } else {
    next_id_ = id;
    // Close the open menu so that the loop in TrackPopupMenu opens this
    // one; no further samples until it has.
    if (hook_ != NULL) hook_->Remove();
    TQMenuButton* open = wxDynamicCast(FindWindow(current_id_), TQMenuButton);
    if (open != NULL) CancelPopupMenu(open->menu_);
  }
}

int TQMenuBar::PointerTest(const wxPoint& screenPoint) {
  for (TQMenuButton* button : buttons_) {
    if (button->HitTest(button->ScreenToClient(screenPoint)) != wxHT_WINDOW_OUTSIDE)
      return button->GetId();
  }
  return -1;
}
