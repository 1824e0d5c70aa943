# The first screen without a data folder: choosing or creating one.
set(PNO_FILES
    setup_model.h setup_model.cpp
    SetupScreen.qml
)
