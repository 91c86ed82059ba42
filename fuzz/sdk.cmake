# The SDK stand-ins' settings, read from settings.json.
engine_add_fuzz(FuzzTapSettings SOURCES FuzzTapSettings.cpp LIBS sdk_tap)
