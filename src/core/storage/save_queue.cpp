#include "save_queue.h"
