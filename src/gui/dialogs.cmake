# The small windows and dialogs of start-up, the write mode and the display preferences.
set(TIP_DIALOG_SOURCES
    app/busy_notice.cpp
    app/dialog_buttons.cpp
    app/splash_window.cpp
    app/write_enable_dialog.cpp
    app/set_data_path_dialog.cpp
    app/shown_folder.cpp
    presentation/confirm_edits_dialog.cpp
    presentation/fonts_dialog.cpp
)
