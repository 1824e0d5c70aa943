#include "csv_storage.h"
