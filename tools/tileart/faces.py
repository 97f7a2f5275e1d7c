"""Which drawing each tile set's picture names get."""

from honours import HONOURS
from pairs import PAIR_FACES
from specials import SPECIALS
from suits import SUITS

CLASSIC = {**SUITS, **HONOURS, **SPECIALS}
PAIRS = {**PAIR_FACES, **SPECIALS}
