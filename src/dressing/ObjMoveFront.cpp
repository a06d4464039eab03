/*
 * The step is scaled by the frame's time, so the pace does not depend on the frame rate.
 */
#include "dressing/ObjMoveFront.h"

#include "platform/object/Time.h"
#include "platform/content/Fields.h"
#include "platform/base/Clock.h"

void ObjMoveFront::fields(Fields& f) { f("MoveSpeed", MoveSpeed); }

void ObjMoveFront::Update() { transform().Translate(transform().forward() * (MoveSpeed * Time::deltaTime())); }
