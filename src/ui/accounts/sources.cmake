# The accounts page: the account cards and the account editor.
set(PNO_FILES
    account_form_model.h account_form_model.cpp
    account_texts.h account_texts.cpp
    accounts_model.h accounts_model.cpp
    AccountCard.qml
    AccountModal.qml
    AccountsScreen.qml
    AccountsTotal.qml
    NotesArea.qml
)
