"""Which drawing each tile set's picture names get."""

from honours import HONOURS
from pairs import PAIR_FACES
from specials import SPECIALS
from suits import SUITS

CLASSIC = {**SUITS, **HONOURS, **SPECIALS}
# The companion set shows the classic set's back and blank preview face, drawn into its own
# folder.
PAIRS = {**PAIR_FACES, "back": HONOURS["back"], "preview": HONOURS["preview"], **SPECIALS}
