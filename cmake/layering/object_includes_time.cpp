// Built against the object folder: the scheduler sits below it, so this compiles.
#include "platform/time/Scheduler.h"
