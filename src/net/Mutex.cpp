#include "net/Mutex.h"
