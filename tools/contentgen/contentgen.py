#!/usr/bin/env python3
"""Generates the game's built-from-primitives content under assets/Resources:

  Mesh/Primitives/{Sphere,Cylinder,Capsule,Cone}.obj     primitive meshes
  Animation/Character/*.json                            clips and the character's animator controller
  Materials/Character/*.mat, Materials/Course/*.mat      colours
  Prefab/Characters/<prefabName>.json                   one skin per CharacterConfig row
  Prefab/Wings/<prefabName>.json                        one wing per WingConfig row
  Prefab/Course/Section1.json                           the first course section
  Prefab/Course/Hazards/*.json, Section2.json           the hazards, the boat and the section showing them
  Prefab/Course/World.json                              sections 3-5, the routes, water, the anchors
  Prefab/Course/Doors.json                              the home portal and the course doors
  Prefab/Course/TimedPlatforms.json                     vanishing glass tiles and the pumpkin wave
  Textures/Course/GlassTile.png                         the vanishing tiles' glass
  Prefab/World/Interactables.json                       running machines, checkpoint portals, main world gate
  Prefab/World/ChallengeWorld.json                      the challenge world and its course (challenge.py)
  Materials/World/*.mat                                 machines, gates, challenge world
  Prefab/UI/Portal.json, Prefab/UI/World.json           the portal and world panels
  UI/Portals/*.png                                      the portal and world icons
  Prefab/Camera/ThirdPersonCamera.json                  the follow-camera rig
  Prefab/UI/Controls.json                               joystick, touch pad and jump button
  Prefab/World/Showcases.json, Materials/World/*.mat    the skin and wing showcases on the start pad
  Mesh/Egg, Textures/Egg, Mesh/Pet, Textures/Pet        egg shell and looks, pet figures (hatchery.py)
  Animation/Egg/*.json, Textures/Effects/*.png          the egg's clips and controller, particle sprites
  Prefab/World/{Egg,Pet,HatchEffect,IncubationMachine}.json   the incubation templates and the machine
  Prefab/Player/NPC.json                                the NPC runners' rig (npcs.py; their paths: World.json)
  Prefab/Course/Monster.json, Animation/Monster/*       the monster, its clips and controller (monsters.py;
  Materials/Monster/*.mat                               its zones: World.json)

    python3 tools/contentgen/contentgen.py           # (re)write everything
    python3 tools/contentgen/contentgen.py --check   # exit 1 when a file differs from what would be written

Standard library only; deterministic, so rerunning it rewrites the same bytes.
"""

import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import challenge  # noqa: E402
import chests  # noqa: E402
import checkpoints  # noqa: E402
import clips  # noqa: E402
import course  # noqa: E402
import hatchery  # noqa: E402
import hazards  # noqa: E402
import interactables  # noqa: E402
import monsters  # noqa: E402
import npcs  # noqa: E402
import portalui  # noqa: E402
import primitives  # noqa: E402
import showcases  # noqa: E402
import skins  # noqa: E402
import world  # noqa: E402
from common import Writer  # noqa: E402


def main(argv):
    check = "--check" in argv[1:]
    writer = Writer(check=check)
    for module in (primitives, clips, skins, course, checkpoints, hazards, world, interactables, challenge, portalui,
                   showcases, hatchery, npcs, monsters, chests):
        module.write_all(writer)
    if check:
        for path in writer.stale:
            print("out of date: assets/Resources/" + path)
        if writer.stale:
            print("run: python3 tools/contentgen/contentgen.py")
            return 1
        return 0
    print("wrote %d files" % writer.written)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
