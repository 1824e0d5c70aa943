#include "data_set_io.h"
