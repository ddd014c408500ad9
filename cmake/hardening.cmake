# The hardening Debian builds its packages with: checked buffer functions
# where the optimiser can see sizes, and every symbol bound and the
# relocations made read-only at start.
if(NOT VELOKIN_SANITIZE)
  add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
endif()
add_compile_options(-fstack-protector-strong)
add_link_options(-Wl,-z,relro -Wl,-z,now)
