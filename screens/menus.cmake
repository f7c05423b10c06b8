# The main menu with its tiles and the two result screens; included from this folder's list.
orbitkick_module(orbitkick_menus
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/back_key.cpp
    ${CMAKE_CURRENT_LIST_DIR}/costume_item.cpp
    ${CMAKE_CURRENT_LIST_DIR}/extra_ball_offer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/hud_back_key.cpp
    ${CMAKE_CURRENT_LIST_DIR}/hud_extras_types.cpp
    ${CMAKE_CURRENT_LIST_DIR}/level_completed.cpp
    ${CMAKE_CURRENT_LIST_DIR}/level_failed.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menu_types.cpp
    ${CMAKE_CURRENT_LIST_DIR}/panel_switch.cpp
    ${CMAKE_CURRENT_LIST_DIR}/reward_claim.cpp
    ${CMAKE_CURRENT_LIST_DIR}/screen_access.cpp
    ${CMAKE_CURRENT_LIST_DIR}/toggle_icon.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui_manager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/weapon_item.cpp
  DEPS orbitkick_play_level orbitkick_screens orbitkick_ads orbitkick_store ok_core ok_data
    ok_services ok_ui ok_anim)

if(NOT TARGET orbitkick_game)
  add_library(orbitkick_game INTERFACE)
endif()
target_link_libraries(orbitkick_game INTERFACE orbitkick_menus)
