/*
 * Ties each Box2D body to its TableBody through the user data pointer, which owns nothing and
 * gives null while unset.
 */
#include "Classes/table/TableBody.h"

#include <box2d/b2_body.h>

void TableBody::attachTo(b2Body* body) {
    body->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
}

TableBody* TableBody::of(b2Body* body) {
    return reinterpret_cast<TableBody*>(body->GetUserData().pointer);
}

bool TableBody::is(b2Body* body, BodyType type) {
    const TableBody* kind = of(body);
    return kind && kind->getBodyType() == type;
}
