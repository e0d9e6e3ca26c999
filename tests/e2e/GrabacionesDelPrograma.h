#pragma once
// Every save of both programs, each taken from its key with its window ready: the rows of the
// tests that hold every save to a promise. A new save is a new row.
#include "support/Grabacion.h"

#include <vector>

const std::vector<FilaGrabacion>& GrabacionesDelPrograma();
