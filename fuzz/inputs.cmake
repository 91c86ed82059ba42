# Everything else the game reads from outside the program: web answers, settings.json, --script
# files, data assets, meshes, sounds, images and the mixer file.
engine_add_fuzz(FuzzHeaderLines SOURCES FuzzHeaderLines.cpp LIBS engine_platform)
engine_add_fuzz(FuzzUserSettings SOURCES FuzzUserSettings.cpp LIBS engine_platform)
engine_add_fuzz(FuzzScriptFile SOURCES FuzzScriptFile.cpp LIBS app_lib)
engine_add_fuzz(FuzzDataAsset SOURCES FuzzDataAsset.cpp LIBS game_state_data engine_assets)
engine_add_fuzz(FuzzObjMesh SOURCES FuzzObjMesh.cpp LIBS engine_render)
engine_add_fuzz(FuzzAudioClip SOURCES FuzzAudioClip.cpp LIBS engine_audio)
engine_add_fuzz(FuzzImage SOURCES FuzzImage.cpp LIBS engine_render)
engine_add_fuzz(FuzzMixerFile SOURCES FuzzMixerFile.cpp LIBS engine_audio)
