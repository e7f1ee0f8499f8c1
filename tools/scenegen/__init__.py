"""Compiles content/levels (what a designer edits) and the shared rig and HUD layout into the
scene and prefab files under content/scenes and content/prefabs."""
