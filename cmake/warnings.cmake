# Warnings for our own targets. CI turns them into errors.
add_library(airport_warnings INTERFACE)
target_compile_options(airport_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
                                                  -Wnon-virtual-dtor -Woverloaded-virtual
                                                  # designated initialisers leave members to their defaults on purpose
                                                  -Wno-missing-field-initializers)
if(AIRPORT_WERROR)
  target_compile_options(airport_warnings INTERFACE -Werror)
endif()
if(AIRPORT_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(AIRPORT_SANITIZE_THREAD)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
