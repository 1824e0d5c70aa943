# Search across every month of the items: the model over the core's index, the panel and the
# card a result opens.
set(PNO_FILES
    card_request.h card_request.cpp
    search_model.h search_model.cpp
    SearchButton.qml
    SearchPanel.qml
    SearchResultRow.qml
)
