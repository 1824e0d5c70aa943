# What the view models of every feature build on: the view-model base, keyed list rows,
# record keys, month keys and the parsing of typed amounts.
set(PNO_FILES
    amount_input.h amount_input.cpp
    fraction.h
    keyed_rows_model.h
    month_key.h
    record_key.h
    view_model.h view_model.cpp
)
