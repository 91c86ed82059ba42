# The save text read at start-up and the spreadsheet cells of the table import (game/state).
engine_add_fuzz(FuzzSaveText SOURCES FuzzSaveText.cpp LIBS game_state_data)
engine_add_fuzz(FuzzExcelCell SOURCES FuzzExcelCell.cpp LIBS game_state_data)
