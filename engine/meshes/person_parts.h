#pragma once

namespace vt::meshes {

class MeshBuilder;

// A walker's parts, each built about the joint it turns at, so that an animation swings limbs by
// turning their objects: Person/Torso stands on the hips' height (its origin at the feet, as the
// one-piece Person), Person/Head sits on the shoulders (origin at the neck's base), Person/Arm
// hangs from the shoulder and Person/Leg from the hip (origins at those joints). The paint is the
// clothes or the hair; the details are skin and shoes.
void PersonTorso(MeshBuilder& m);
void PersonHead(MeshBuilder& m);
void PersonArm(MeshBuilder& m);
void PersonLeg(MeshBuilder& m);
// An exclamation mark 0.7 m tall standing on y = 0, seen from every side; all paint.
void ExclamationMark(MeshBuilder& m);

} // namespace vt::meshes
