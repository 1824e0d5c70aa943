# The goals page: goal cards, the goal editor and the figures both use.
set(PNO_FILES
    goal_figures.h goal_figures.cpp
    goal_form_model.h goal_form_model.cpp
    goals_model.h goals_model.cpp
    DeleteGoalDialog.qml
    GoalCard.qml
    GoalModal.qml
    GoalsScreen.qml
)
