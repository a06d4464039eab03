#include "dressing/ObjMoveFront.h"

#include "platform/content/Fields.h"
#include "platform/time/Clock.h"

void ObjMoveFront::fields(Fields& f) { f("MoveSpeed", MoveSpeed); }

void ObjMoveFront::Update() { transform().Translate(transform().forward() * (MoveSpeed * Time::deltaTime())); }
