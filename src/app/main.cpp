/*
 * Entry point: builds the TrevantoApp application object and runs it.
 */
#include "app/trevanto_app.h"

wxIMPLEMENT_APP(TrevantoApp);
