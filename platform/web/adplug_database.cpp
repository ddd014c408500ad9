// The replay library keeps an optional song database as a static member of
// its front end, which the browser build leaves out (only the RAD replay is
// compiled); the replay only reads it, and none is ever set.
#include <adplug/adplug.h>

CAdPlugDatabase* CAdPlug::database = nullptr;
