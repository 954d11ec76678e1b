#include "app/QeltApp_win.h"

// The one application object; WinMain (framework) runs it.
CQeltApp theApp;
