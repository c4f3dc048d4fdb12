# Writes BuildSettings.h, which every source file and resource script may include. A feature whose address is left
# empty is hidden or does nothing.

set(OVRA_HOME_PAGE "" CACHE STRING "Address of the product's home page")
set(OVRA_SKINS_PAGE "" CACHE STRING "Address of the page that offers more skins")
set(OVRA_UPDATE_HOST "" CACHE STRING "Host name of the update server")
set(OVRA_UPDATE_PORT 80 CACHE STRING "Port of the update server")

configure_file(cmake/BuildSettings.h.in generated/BuildSettings.h)
include_directories(${PROJECT_BINARY_DIR}/generated)
