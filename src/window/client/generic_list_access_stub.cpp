// The build's choice for toolkit releases whose list internals it does not
// know: the picture icon views keep the toolkit's own layout.
#include "window/client/generic_list_access.h"

bool GenericListAccess::Available() { return false; }

wxWindow* GenericListAccess::ItemArea() const { return list_; }

size_t GenericListAccess::Lines() const { return 0; }

bool GenericListAccess::ItemRects(size_t item, Rects* rects) const { return false; }

void GenericListAccess::MoveItem(size_t item, const wxPoint& to) {}

long GenericListAccess::Current() const { return -1; }

bool GenericListAccess::Dirty() const { return true; }

long GenericListAccess::Anchor() const { return -1; }

void GenericListAccess::SetAnchor(long item) {}
