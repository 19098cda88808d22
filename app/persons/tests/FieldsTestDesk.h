#pragma once

// The field routines and the field editor read the caches of a test desk.

#include <Tavrion_TestDesk.h>

using TFieldsTestDesk = TTestDesk;
