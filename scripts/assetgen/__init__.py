"""Generators of Quillery's own pictures and sounds (see scripts/make-assets.py)."""
