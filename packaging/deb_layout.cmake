# Turns the plain install that CPack made into the layout Debian asks of a game, before it is packed:
# the executable in /usr/games (its section), the fonts as links to the copies of fonts-dejavu-core, the
# changelog and man page compressed, and no section in the executable that only the build needed.
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr")

# The data is still found beside it: /usr/games/../share/marksman/assets.
file(MAKE_DIRECTORY "${root}/games")
file(RENAME "${root}/bin/marksman" "${root}/games/marksman")
file(REMOVE_RECURSE "${root}/bin")

set(fonts "${root}/share/marksman/assets/fonts")
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  file(REMOVE "${fonts}/${font}")
  file(CREATE_LINK ../../../fonts/truetype/dejavu/${font} "${fonts}/${font}" SYMBOLIC)
endforeach()
file(REMOVE "${fonts}/LICENSE")  # the font's licence is in the package's copyright file

set(doc "${root}/share/doc/marksman")
file(MAKE_DIRECTORY "${root}/share/lintian/overrides")
file(COPY_FILE "${CPACK_MARKSMAN_PACKAGING_DIR}/debian/changelog" "${doc}/changelog")
file(COPY_FILE "${CPACK_MARKSMAN_PACKAGING_DIR}/debian/lintian-overrides" "${root}/share/lintian/overrides/marksman")
foreach(file "${doc}/changelog" "${root}/share/man/man6/marksman.6")
  execute_process(COMMAND gzip -9n "${file}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()

execute_process(COMMAND objcopy --remove-section=.comment --remove-section=.note "${root}/games/marksman"
                COMMAND_ERROR_IS_FATAL ANY)
