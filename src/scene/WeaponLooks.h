#pragma once

// The shapes of the weapons held in hand, one model a weapon: rifles with a
// scope, a curved magazine and a polymer stock; pump shotguns in walnut
// with a magazine tube under the barrel; handguns with a slide; the rotary
// gun's six barrels round its axis; the flame weapon's tank; the repel gun's
// coils. Every surface is painted (blued steel, brushed metal, walnut, grip
// polymer) and laid on the shape itself, so the texture rides with the
// weapon; the same scene light as the street lights it.

#include <string>

#include "platform/core/Math.h"

namespace zp {

class GameObject;
class MeshRenderer;

enum class WeaponFamily { Shotgun, Rifle, Handgun, Flame, Repel, Rotary };

struct WeaponShape {
    int id;
    WeaponFamily family;
    Vector3 size;  // of the receiver and barrel together
    Color color;   // the metal's tint
};

struct WeaponLook {
    GameObject* root = nullptr;        // every shape below it: the motions move this one object
    MeshRenderer* body = nullptr;      // the receiver
    GameObject* port = nullptr;        // where a rifle's casings leave it
    GameObject* barrels = nullptr;     // the rotary gun's cluster, turned about the aim
    Vector3 muzzle;                    // the muzzle's end, in the weapon's frame
    Vector3 grip;                      // what the kick and the dip turn about
};

WeaponLook BuildWeaponLook(GameObject* weapon, const WeaponShape& shape);

}  // namespace zp
