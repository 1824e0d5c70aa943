#include "file_writer.h"
